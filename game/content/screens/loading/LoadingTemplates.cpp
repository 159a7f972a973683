/*
 * Builds the loading canvas in code and hands its builder to the prefab registry under one path.
 * The builder fills the root it is given, adding children from back to front: background, title,
 * bar, text.
 */
#include "game/content/screens/loading/LoadingTemplates.h"

#include "engine/core/Prefab.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "game/content/ui/UiKit.h"
#include "game/framework/screen/WideScreenResize.h"

namespace game::content {

namespace {

void buildCanvas(engine::GameObject& root) {
    root.addComponent<engine::Canvas>()->sortOrder = 0;  // under the popup canvas
    root.addComponent<engine::CanvasScaler>();
    root.addComponent<WideScreenResize>();  // the bar and its text stay on a wide window
    auto& t = root.transform();
    UiKit::Fill(t, "Background")->addComponent<engine::Image>()->color = LoadingTemplates::Background;
    auto title = UiKit::Label(t, "Title", "Voltkin Race", {560, 100}, {0, 380}, 72.0f,
                              engine::TextAlignment::MiddleCenter, UiKit::Colors::Coin);
    title->bold = true;

    auto track = UiKit::Panel(t, "ProgressBg", {520, 44}, {0, -420}, LoadingTemplates::BarTrack);
    // At 508 x 32 inside the 520 x 44 track, the bar leaves a 6 unit rim of track on every side.
    auto bar = UiKit::Panel(track->transform(), "Progress", {508, 32}, {0, 0}, LoadingTemplates::BarStart);
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->setFillAmount(0.0f);

    UiKit::Label(t, "LoadingText", "Loading...", {400, 70}, {0, -490}, 44.0f,
                 engine::TextAlignment::MiddleCenter, LoadingTemplates::TextColor);
}

}  // namespace

void LoadingTemplates::Register() {
    // A second call finds the path taken and leaves the first registration in place.
    if (!engine::PrefabRegistry::has(CanvasPath)) engine::PrefabRegistry::add(CanvasPath, buildCanvas);
}

}  // namespace game::content
