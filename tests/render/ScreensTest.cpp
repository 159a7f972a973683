// The program's start-up ("Loading") scene and a catalogue popup over it, as drawn in the window.
#include <gtest/gtest.h>

#include <imgui.h>
#include "WindowedTest.h"
#include "app/StartupRun.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/text/UiFonts.h"
#include "game/boot/GameBoot.h"
#include "game/content/RegisterAll.h"
#include "game/content/manager/ManagerTemplates.h"
#include "game/content/ui/UiKit.h"
#include "game/framework/popup/CommonPopup.h"
#include "game/framework/popup/QFPopupManager.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using rendertest::differs;
using rendertest::near;

const Vec4 kStatusBackground{0.11f, 0.16f, 0.27f, 1.0f};

class LoadingSceneTest : public rendertest::WindowedTest {
protected:
    void SetUp() override {
        WindowedTest::SetUp();
        if (HasFatalFailure()) return;
        game::InstallRuntime();
        game::content::RegisterAll();
        app::registerStartupScene(app::StartupEnd::StayOpen);
        // Start-up runs (and, with no content service here, ends in its failure line).
        frames(3);
    }

    // The screen point of a UI object's centre.
    static Vec2 centreOf(const engine::GameObject& go) {
        auto rt = go.getComponent<engine::RectTransform>();
        const auto r = rt->rect();
        return *rt->localToScreen({r.x + r.width / 2, r.y + r.height / 2});
    }
};

TEST_F(LoadingSceneTest, ShowsTheTitleAndTheStartUpStepsOverItsBackground) {
    auto shot = capture("loading");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 450);
    EXPECT_EQ(shot->height(), 800);
    // The background fills the window, corners included.
    for (auto [x, y] : {std::pair{2, 2}, {447, 2}, {2, 797}, {447, 797}})
        EXPECT_TRUE(near(shot->pixel(x, y), kStatusBackground)) << x << "," << y;

    auto title = engine::ui::find<engine::Text>("StartupCanvas/Title");
    auto status = engine::ui::find<engine::Text>("StartupCanvas/Status");
    ASSERT_TRUE(title && status);
    ASSERT_FALSE(status->text().empty());
    // Title glyphs in their yellow somewhere along the title's middle line; status text in light ink.
    auto inkAlong = [&](const engine::GameObject& go, Vec4 ink, float yOffset) {
        auto rt = go.getComponent<engine::RectTransform>();
        const auto r = rt->rect();
        int hits = 0;
        for (float u = 0.02f; u < 1.0f; u += 0.005f) {
            const Vec2 p = *rt->localToScreen({r.x + r.width * u, r.y + r.height * yOffset});
            if (near(shot->pixel(static_cast<int>(p.x), static_cast<int>(p.y)), ink, 0.12f)) ++hits;
        }
        return hits;
    };
    EXPECT_GT(inkAlong(title->gameObject(), {1.0f, 0.8f, 0.2f, 1}, 0.5f), 5);
    // The first status line sits at the top of its box.
    const float firstLine = 1.0f - 13.0f / status->getComponent<engine::RectTransform>()->rect().height;
    EXPECT_GT(inkAlong(status->gameObject(), {0.92f, 0.94f, 1.0f, 1}, firstLine), 3);
}

TEST_F(LoadingSceneTest, ACataloguePopupDrawsOverItWithItsJapaneseTitle) {
    auto manager = engine::instantiateAs<QFPopupManager>(
        engine::Resources::load<engine::Prefab>(game::content::ManagerTemplates::PopupManagerPath));
    ASSERT_TRUE(manager);
    auto popup = manager->Create<CommonPopup>(Popup::Common, false);
    ASSERT_TRUE(popup);
    popup->Init("通信エラー", "Network is unstable...");
    popup->Show();
    ASSERT_TRUE(runUntil([&] {
        const auto s = popup->Animator->currentState(0);
        return s.name == "Show" && s.normalizedTime >= 1.0;
    }));
    auto shot = capture("popup");
    ASSERT_TRUE(shot);
    // The dim backdrop darkens the status background; the window is its own light colour.
    const Vec4 corner = shot->pixel(4, 4);
    EXPECT_TRUE(differs(corner, kStatusBackground, 0.04f));
    EXPECT_LT(corner.b, kStatusBackground.b);
    auto window = popup->FindPart("Window");
    ASSERT_TRUE(window);
    const Vec2 mid = centreOf(*window);
    EXPECT_TRUE(near(shot->pixel(static_cast<int>(mid.x), static_cast<int>(mid.y) - 40),
                     game::content::UiKit::Colors::Window))
        << "inside the popup window";

    // The title's kana and kanji come from IPA Gothic: dark ink inside the title's box.
    auto title = popup->_baseTitle;
    ASSERT_TRUE(title);
    auto rt = title->getComponent<engine::RectTransform>();
    const auto r = rt->rect();
    int ink = 0;
    for (float u = 0.0f; u < 1.0f; u += 0.01f)
        for (float v = 0.2f; v < 0.8f; v += 0.1f) {
            const Vec2 p = *rt->localToScreen({r.x + r.width * u, r.y + r.height * v});
            const Vec4 c = shot->pixel(static_cast<int>(p.x), static_cast<int>(p.y));
            if (c.r + c.g + c.b < 1.2f) ++ink;
        }
    EXPECT_GT(ink, 20);
    EXPECT_EQ(title->layout().glyphs().size(), 5u);
    for (char32_t cp : {U'通', U'信', U'エ', U'ラ', U'ー'})
        for (bool bold : {false, true})
            EXPECT_EQ(engine::UiFonts::glyph(bold, cp)->Codepoint, cp) << "not the fallback";
}

}  // namespace
