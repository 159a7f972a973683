/*
 * Builds the in-game interface in code and registers it as prefabs: one canvas, the wheel's cell
 * and a small text for a factor. Register first adds two drawn sprites, a half disc and a half
 * ring, because the wheel's parts load them by path. The canvas builder then stacks four full-size
 * layers under one root: HUD, home panel, clear panel and game-over panel. Only the home panel
 * starts visible in full; the result panels and the HUD's parts start inactive and have to be
 * switched on. The texts and amounts set here are starting values.
 */
#include "game/content/screens/ingame/InGameTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "game/base/resource/QFResource.h"
#include "game/content/ui/UiKit.h"
#include "game/framework/screen/SafeAreaBounds.h"
#include "game/framework/screen/WideScreenResize.h"

namespace game::content {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using C = UiKit::Colors;

constexpr const char* kHalfDiscPath = "BuildIn/Sprites/InGame/HalfDisc";
constexpr const char* kHalfRingPath = "BuildIn/Sprites/InGame/HalfRing";

// Alpha below one lets the race show through this band, as it does through the gauge's back.
constexpr Vec4 kBand{0.05f, 0.07f, 0.16f, 0.55f};
constexpr Vec4 kBoost{0.95f, 0.45f, 0.1f, 1.0f};
constexpr Vec4 kSkin{0.55f, 0.33f, 0.85f, 1.0f};
constexpr Vec4 kSkip{0.16f, 0.42f, 0.86f, 1.0f};
constexpr Vec4 kGaugeBack{0.1f, 0.1f, 0.14f, 0.75f};
constexpr Vec4 kGaugeFill{0.35f, 0.85f, 0.25f, 1.0f};

// A white half disc around the bottom middle of a square texture (its upper half stays clear),
// its alpha smoothed at the edges; `inner` > 0 leaves a ring of that inner radius (a share of the
// outer one). Square, so that a radial fill's angles are the angles seen on screen.
std::shared_ptr<engine::Sprite> halfDisc(float inner) {
    // With size 512 the radius is 256. Pixel centres are measured, hence the 0.5: at x = 511, y =
    // 0 the distance is about 255.5, which gives an alpha of about 0.5 and so a soft rim.
    constexpr int size = 512;
    auto tex = std::make_shared<engine::Texture>(size, size, Vec4(1.0f, 1.0f, 1.0f, 0.0f));
    const float radius = size / 2.0f;
    // Rows from 256 up are at least 256.5 from the centre and come out clear, so the loop can stop
    // just past the half; the rest keeps the texture's clear white.
    for (int y = 0; y < size / 2 + 2; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - radius, dy = y + 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(radius - r, 0.0f, 1.0f);
            // For an inner share of 0.8 the hole ends at 204.8 pixels, and alpha rises from 0 to 1
            // over the next pixel.
            if (inner > 0) a *= std::clamp(r - inner * radius, 0.0f, 1.0f);
            tex->setPixel(x, y, {1.0f, 1.0f, 1.0f, a});
        }
    }
    return std::make_shared<engine::Sprite>(tex);
}

void addSprite(const char* path, float inner) {
    // A path that already has a sprite keeps it, so registering again changes nothing.
    if (engine::Resources::has<engine::Sprite>(path)) return;
    engine::Resources::add<engine::Sprite>(path, [inner] { return halfDisc(inner); });
}

// A half-disc image whose square rect stands on the parent's bottom middle (the wheel's centre).
engine::Ref<engine::Image> halfDiscImage(engine::Transform& parent, std::string name, const char* sprite,
                                         float diameter, Vec4 color) {
    // The sprite's upper half is clear, so a square of side d shows a half disc d wide and d / 2
    // high.
    auto img = UiKit::Panel(parent, std::move(name), {diameter, diameter}, {0, 0}, color);
    UiKit::Anchor(img->gameObject(), {0.5f, 0.0f}, {0, 0});
    img->sprite = engine::Resources::load<engine::Sprite>(sprite);
    return img;
}

// A text that reads over the race behind it: white on a dark band.
engine::Ref<engine::Text> bandLabel(engine::Transform& parent, std::string name, std::string text, Vec2 size,
                                    Vec2 pos, float fontSize) {
    // The band's name is put together before the label's call moves the string away; keep this
    // order.
    UiKit::Panel(parent, name + "Band", size, pos, kBand);
    auto label = UiKit::Label(parent, std::move(name), std::move(text), size, pos, fontSize,
                              engine::TextAlignment::MiddleCenter, C::White);
    label->bold = true;
    return label;
}

// The race's own parts: shown while the home panel is hidden.
void buildHud(engine::Transform& canvas) {
    auto hud = UiKit::Fill(canvas, "Hud");
    hud->addComponent<SafeAreaBounds>();
    auto& t = hud->transform();

    auto progress = UiKit::Node(t, "StageProgress", {400, 72});
    UiKit::Anchor(*progress, {0.5f, 1.0f}, {0, -40});
    // The back spans x -130 to 190 and the gauge sits 6 inside each end. The number's square ends
    // at -124, so it overlaps the back's left end by 6.
    UiKit::Panel(progress->transform(), "Bg", {320, 34}, {30, 0}, kGaugeBack);
    auto gage = UiKit::Panel(progress->transform(), "Gage", {308, 24}, {30, 0}, kGaugeFill);
    // The fill amount uncovers the bar's width: at 0.5, 154 of its 308 units show.
    gage->fillMethod = engine::Image::FillMethod::Horizontal;
    gage->setFillAmount(0.0f);
    auto num = UiKit::Panel(progress->transform(), "StageNum", {72, 72}, {-160, 0}, C::Accent);
    UiKit::Label(num->transform(), "Text", "1", {72, 72}, {0, 0}, 38.0f, engine::TextAlignment::MiddleCenter,
                 C::White)
        ->bold = true;
    progress->setActive(false);

    auto stageText = UiKit::Node(t, "InGameStageText", {320, 76});
    UiKit::Anchor(*stageText, {0.5f, 1.0f}, {0, -130});
    UiKit::Panel(stageText->transform(), "Band", {320, 76}, {0, 0}, kBand);
    UiKit::Label(stageText->transform(), "Text", "STAGE1", {320, 76}, {0, 0}, 50.0f,
                 engine::TextAlignment::MiddleCenter, C::White)
        ->bold = true;
    stageText->setActive(false);

    auto home = UiKit::MakeButton(t, "HomeReturnBtn", "Home", {124, 84}, {0, 0}, C::Accent, "Label", 32.0f);
    UiKit::Anchor(home.button->gameObject(), {1.0f, 1.0f}, {-20, -110});  // below the wallet
    home.button->gameObject().setActive(false);
}

void buildHomePanel(engine::Transform& canvas) {
    auto panel = UiKit::Fill(canvas, "HomePanel");
    auto& t = panel->transform();

    auto level = bandLabel(t, "LevelText", "Level 1", {460, 100}, {0, 405}, 72.0f);
    (void)level;
    auto name = UiKit::MakeInputField(t, "NameInputField", {380, 72}, {0, 310}, false);
    (void)name;

    // The buttons keep to the strip between the runners on the start line and the banner: Start
    // above a row of settings, boost and skin, the row 90 units up so that the banner's fixed
    // 50 points stay under it down to a canvas scale of 0.56.
    UiKit::MakeButton(t, "StartBtn", "Start", {340, 88}, {0, -346}, C::Yes, "Label", 56.0f).label->bold =
        true;

    // The button's own label is empty because its content is laid out below. LoadingImage and
    // ActiveImage share one spot, the first shown and the second hidden, so a change of state must
    // switch both.
    auto boost = UiKit::MakeButton(t, "RewardBtn", "", {340, 80}, {0, -438}, kBoost, "Label");
    auto& b = boost.button->transform();
    auto spinner = UiKit::Panel(b, "LoadingImage", {40, 40}, {-120, 0}, C::White);
    (void)spinner;
    auto ready = UiKit::Panel(b, "ActiveImage", {56, 44}, {-120, 0}, C::White);
    UiKit::Label(ready->transform(), "Play", "\xE2\x96\xB6", {56, 44}, {2, 0}, 28.0f,
                 engine::TextAlignment::MiddleCenter, kBoost);
    ready->gameObject().setActive(false);
    // The text starts at x -84, 8 units right of the icon's edge at -92, and ends at 156, inside
    // the button's 170.
    UiKit::Label(b, "BoostText", "+0 size", {240, 76}, {36, 0}, 38.0f, engine::TextAlignment::MiddleCenter,
                 C::White)
        ->bold = true;

    UiKit::MakeButton(t, "SettingBtn", "\xE2\x9A\x99", {80, 80}, {-255, -438}, C::No, "Label", 50.0f);
    auto skin = UiKit::MakeButton(t, "SkinBtn", "Skin", {80, 80}, {255, -438}, kSkin, "Label", 30.0f);
    // Centred at 32, the 34-unit badge sticks out 9 units past the button's corner, whose edges
    // are at 40.
    auto badge = UiKit::Panel(skin.button->transform(), "NotiIcon", {34, 34}, {32, 32}, C::Warning);
    UiKit::Label(badge->transform(), "Label", "!", {34, 34}, {0, 0}, 28.0f,
                 engine::TextAlignment::MiddleCenter, C::White)
        ->bold = true;
    badge->gameObject().setActive(false);
}

// A full-screen panel over a dim backdrop that takes every tap, with its title.
engine::Ref<GameObject> resultPanel(engine::Transform& canvas, const char* name, const char* title,
                                    Vec4 titleColor) {
    auto panel = UiKit::Fill(canvas, name);
    auto& t = panel->transform();
    auto bg = UiKit::Fill(t, "Bg");
    bg->addComponent<engine::Image>()->color = C::Dim;
    UiKit::Panel(t, "TitleBand", {600, 96}, {0, 320}, kBand);
    auto label = UiKit::Label(t, "Title", title, {600, 96}, {0, 320}, 72.0f,
                              engine::TextAlignment::MiddleCenter, titleColor);
    label->bold = true;
    // The panel is handed back inactive, and the callers go on filling it. RewardBtn and NextBtn
    // each occur in two panels, so a search by name has to start from the right panel.
    panel->setActive(false);
    return panel;
}

void buildClearPanel(engine::Transform& canvas) {
    auto panel = resultPanel(canvas, "ClearPanel", "Stage Clear!", C::Coin);
    auto& t = panel->transform();

    const Vec2 wheel{InGameTemplates::WheelWidth, InGameTemplates::WheelHeight};
    auto roulette = UiKit::Node(t, "Roulette", wheel, {0, 110});
    auto& r = roulette->transform();
    // The extra 28 in diameter leaves a dark rim of 14 around the cells.
    halfDiscImage(r, "Base", kHalfDiscPath, wheel.x + 28, {0.1f, 0.1f, 0.14f, 1.0f});
    // Both parents stay empty here. They fill the wheel's rect, so a child anchored at the bottom
    // middle has its centre at the wheel's centre.
    UiKit::Fill(r, "CellParent");
    UiKit::Fill(r, "BonusRouletteParent");
    // Pivot at the wheel's centre (the middle of its bottom edge), pointing up.
    auto arrow = UiKit::Node(r, "Arrow", {30, wheel.y - 10}, {0, -wheel.y / 2});
    // With the pivot at its foot, turning the arrow swings it about the wheel's centre instead of
    // its own middle.
    UiKit::RectOf(*arrow).setPivot({0.5f, 0.0f});
    // The stem is 30 shorter than the arrow and shifted down 15, so it starts exactly at the pivot
    // and leaves the upper end to the head.
    UiKit::Panel(arrow->transform(), "Stem", {12, wheel.y - 40}, {0, -15}, C::White);
    auto head = UiKit::Panel(arrow->transform(), "Head", {34, 34}, {0, wheel.y / 2 - 30}, C::White);
    // On its corner, the 34-unit square reaches about 24 above its middle and forms the tip.
    head->transform().setLocalEulerAngles({0, 0, 45});
    UiKit::Panel(r, "Hub", {44, 44}, {0, -wheel.y / 2}, C::White);

    UiKit::Label(t, "CoinText", "", {460, 90}, {0, -85}, 68.0f, engine::TextAlignment::MiddleCenter, C::Coin)
        ->bold = true;
    auto reward = UiKit::MakeButton(t, "RewardBtn", "\xE2\x96\xB6  Get Bonus", {440, 130}, {0, -222}, kBoost,
                                    "Label", 46.0f);
    reward.label->bold = true;
    // The text of this button is named GetCoinText, not Label as on the other buttons.
    UiKit::MakeButton(t, "NextBtn", "", {420, 92}, {0, -368}, C::No, "GetCoinText", 34.0f);
}

void buildGameOverPanel(engine::Transform& canvas) {
    auto panel = resultPanel(canvas, "GameOverPanel", "Game Over", C::Warning);
    auto& t = panel->transform();

    auto add = UiKit::MakeButton(t, "AddCoinBtn", "", {460, 160}, {0, 70}, kBoost, "Label");
    auto& a = add.button->transform();
    UiKit::Label(a, "Play", "\xE2\x96\xB6", {60, 60}, {-175, 0}, 40.0f, engine::TextAlignment::MiddleCenter,
                 C::White);
    UiKit::Panel(a, "CoinIcon", {44, 44}, {-95, 22}, C::Coin);
    // Left-aligned, the amount starts beside the coin and grows to the right, away from it.
    UiKit::Label(a, "MultCoinText", "0", {220, 70}, {48, 22}, 58.0f, engine::TextAlignment::MiddleLeft,
                 C::White)
        ->bold = true;
    UiKit::Label(a, "MultText", "= x1", {300, 50}, {20, -42}, 34.0f, engine::TextAlignment::MiddleCenter,
                 C::White);

    UiKit::MakeButton(t, "SkipLevelBtn", "\xE2\x96\xB6  Skip Level", {460, 110}, {0, -120}, kSkip, "Label",
                      42.0f);
    UiKit::MakeButton(t, "NextBtn", "Next", {320, 92}, {0, -290}, C::No, "Label", 40.0f);
}

void buildCanvas(GameObject& root) {
    auto canvas = root.addComponent<engine::Canvas>();
    canvas->sortOrder = InGameTemplates::CanvasSortOrder;
    root.addComponent<engine::CanvasScaler>();
    // A window wider than the phone keeps the panels' full height on screen.
    root.addComponent<WideScreenResize>();
    auto& t = root.transform();
    // The result panels come after the HUD and the home panel, as full-screen layers over both.
    buildHud(t);
    buildHomePanel(t);
    buildClearPanel(t);
    buildGameOverPanel(t);
}

void buildRateCell(GameObject& root) {
    // The cell is as wide as the whole wheel, so its sector comes from the radial fill and its
    // turn, neither of which is set here.
    const float d = InGameTemplates::WheelWidth;
    auto& rt = UiKit::RectOf(root);
    rt.setSizeDelta({d, d});
    UiKit::Anchor(root, {0.5f, 0.0f}, {0, 0});
    auto cell = root.addComponent<engine::Image>();
    cell->sprite = engine::Resources::load<engine::Sprite>(kHalfDiscPath);
    cell->fillMethod = engine::Image::FillMethod::Radial180;
    cell->raycastTarget = false;
    // The highlight covers the outer fifth of the radius. It is a separate image with its own
    // fill, so a new share for the cell must be given to both.
    auto on = halfDiscImage(root.transform(), "On", kHalfRingPath, d, {1.0f, 0.97f, 0.6f, 1.0f});
    on->fillMethod = engine::Image::FillMethod::Radial180;
    on->gameObject().setActive(false);
}

void buildTextMagnification(GameObject& root) {
    auto& rt = UiKit::RectOf(root);
    rt.setSizeDelta({120, 60});
    auto text = root.addComponent<engine::Text>("x1");
    text->fontSize = 44.0f;
    text->bold = true;
    text->alignment = engine::TextAlignment::MiddleCenter;
    text->color = C::White;
    text->raycastTarget = false;
}

void add(const char* path, engine::Prefab::Builder builder) {
    // The check and the entry both use the full path; the first builder registered under it stays.
    const std::string full = QFResource::FullPath(path);
    if (engine::PrefabRegistry::has(full)) return;
    engine::PrefabRegistry::add(full, std::move(builder));
}

}  // namespace

void InGameTemplates::Register() {
    addSprite(kHalfDiscPath, 0.0f);
    addSprite(kHalfRingPath, 0.8f);
    add(CanvasPath, buildCanvas);
    add(RateCellPath, buildRateCell);
    add(TextMagnificationPath, buildTextMagnification);
}

}  // namespace game::content
