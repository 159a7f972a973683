// The debug menu as drawn over the "InGame" scene in the 450 x 800 window: its button beside the
// home panel, the main list and the menus, checked by pixels inside their named parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "WindowedTest.h"
#include "app/Launch.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Toggle.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/boot/GameBoot.h"
#include "game/content/RegisterAll.h"
#include "game/content/ui/UiKit.h"
#include "game/debugmenu/DebugService.h"
#include "game/debugmenu/content/DebugTemplates.h"
#include "game/debugmenu/list/DebugChangeValueItem.h"
#include "game/debugmenu/list/DebugInputFIeldItem.h"
#include "game/debugmenu/list/DebugItem.h"
#include "game/debugmenu/list/DebugListView.h"
#include "game/debugmenu/list/DebugToggleItem.h"
#include "game/debugmenu/presenter/DebugPresenter.h"
#include "game/debugmenu/presenter/MainMenu.h"
#include "game/screens/home/HomePanel.h"
#include "game/screens/ingame/InGameScene.h"
#include "game/screens/ingame/InGameView.h"
#include "platform/sdk/Sdk.h"
#include "tools/racesim/RaceHarness.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using rendertest::near;
using C = game::content::UiKit::Colors;

// Builds the real "InGame" scene with the debug menu canvas over it. Tests drive the menu by key
// or click, step frames, capture the window and compare pixels with the colours the parts
// themselves hold, so a check follows a part when its layout moves.
class DebugMenuRenderTest : public rendertest::WindowedTest {
protected:
    void SetUp() override {
        WindowedTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // tested for here before anything uses the window.
        if (HasFatalFailure()) return;
        game::InstallRuntime();
        platform::sdk::resetAll();
        game::content::RegisterAll();
        const auto master = tools::racesim::LoadGameMaster(
            std::filesystem::path(VOLTKIN_SOURCE_DIR) / "assets/master", "prd");
        ASSERT_TRUE(master.ok) << master.error;
        tools::racesim::ResetPlayer(1, "render");
        tools::racesim::CreateServices();
        game::screens::RegisterInGameScene();
        // Master data, player, services and the scene's registration are all in place before the
        // load. The three frames after it let the scene come up before its view is looked up.
        engine::Scenes::load(std::string(GlobalSceneName::InGame));
        frames(3);
        view_ = engine::World::findFirstActive<InGameView>();
        ASSERT_TRUE(view_);
        canvas_ = DebugMenu::DebugTemplates::CreateCanvas();
        ASSERT_TRUE(canvas_);
        menu_ = canvas_->getComponent<DebugMenu::MainMenu>();
        Steps(3);
    }
    // The base fixture is taken down first. The race caches and the sims are cleared only after
    // that.
    void TearDown() override {
        WindowedTest::TearDown();
        tools::racesim::ClearCaches();
        platform::sdk::resetAll();
    }

    void Steps(int n) { frames(n); }
    std::shared_ptr<engine::Texture> Capture(const std::string& name) { return capture(name); }
    // Down and up are fed on separate frames, so the key is held for one whole frame. The two
    // frames after the release give the menu time to build its list before a capture.
    void Press(engine::Key key) {
        engine::Input::feed({engine::InputEvent::Kind::KeyDown, 0, {0, 0}, key});
        Steps(1);
        engine::Input::feed({engine::InputEvent::Kind::KeyUp, 0, {0, 0}, key});
        Steps(2);
    }
    // A list that has been closed can still hang under Root while it waits to be destroyed, so
    // such children are skipped. The result is empty when no live child is left.
    engine::Ref<DebugMenu::DebugListView> OpenList() const {
        for (const auto& child : menu_->Root->gameObject().children())
            if (!child->destroyRequested()) return child->getComponent<DebugMenu::DebugListView>();
        return {};
    }
    // Needs an open list, since OpenList's result is used unchecked. Rows come in child order, and
    // the result is a snapshot, so call it again after switching menus.
    std::vector<engine::Ref<DebugMenu::DebugItem>> Rows() const {
        std::vector<engine::Ref<DebugMenu::DebugItem>> out;
        for (const auto& child : OpenList()->_scroll->content->gameObject().children())
            if (auto row = child->getComponent<DebugMenu::DebugItem>()) out.push_back(row);
        return out;
    }

    // u and v are fractions of the part's rectangle, measured from its x and y corner. With x =
    // -60 and width 120, u = 0.04 gives a local x of -55.2, just inside the edge and clear of a
    // centred label. The part must have a RectTransform.
    static Vec2 At(const engine::GameObject& go, float u, float v) {
        auto rt = go.getComponent<engine::RectTransform>();
        const auto r = rt->rect();
        return *rt->localToScreen({r.x + r.width * u, r.y + r.height * v});
    }
    static Vec4 Pixel(const engine::Texture& shot, Vec2 p) {
        return shot.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Whether two parts' rectangles on screen overlap.
    static bool Overlap(const engine::GameObject& a, const engine::GameObject& b) {
        const Vec2 a0 = At(a, 0, 0), a1 = At(a, 1, 1), b0 = At(b, 0, 0), b1 = At(b, 1, 1);
        // The comparisons are strict, so parts that merely share an edge do not overlap.
        return a0.x < b1.x && b0.x < a1.x && a0.y < b1.y && b0.y < a1.y;
    }
    static Vec4 ColourOf(const engine::GameObject& go) { return go.getComponent<engine::Image>()->color; }
    // Screen pixels of `ink` inside the part.
    static int InkIn(const engine::Texture& shot, const engine::GameObject& go, Vec4 ink,
                     float tolerance = 0.2f) {
        const Vec2 a = At(go, 0.0f, 0.0f), b = At(go, 1.0f, 1.0f);
        int hits = 0;
        // The corners are sorted, so the scan works whichever way screen y runs. The far edge is
        // left out: from 30.7 to 90.2 it visits columns 30 to 89, which is 60 columns.
        for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x)); ++x)
            for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y)
                if (near(shot.pixel(x, y), ink, tolerance)) ++hits;
        return hits;
    }
    // Each row: its bar in its own colour at the left edge and its title drawn in `ink`.
    void ExpectRowsDrawn(const engine::Texture& shot, Vec4 ink, size_t count) {
        const auto rows = Rows();
        // A fatal check in a helper returns from the helper alone. The calling test is marked
        // failed but goes on, so it must not count on having this many rows.
        ASSERT_GE(rows.size(), count);
        for (size_t i = 0; i < count; ++i) {
            const auto& bar = rows[i]->gameObject();
            // Sampled one hundredth in from the left, where the title does not reach.
            EXPECT_TRUE(near(Pixel(shot, At(bar, 0.01f, 0.5f)), ColourOf(bar), 0.04f)) << i;
            EXPECT_GT(InkIn(shot, rows[i]->_title->gameObject(), ink), 20) << rows[i]->_title->text();
        }
    }

    engine::Ref<InGameView> view_;
    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<DebugMenu::MainMenu> menu_;
};

TEST_F(DebugMenuRenderTest, TheButtonBesideTheHomePanelOpensTheMainList) {
    auto shot = Capture("debug_closed");
    ASSERT_TRUE(shot);
    auto& button = menu_->_btn->gameObject();
    // A point near the edge shows the button's background. The label is checked separately by
    // counting its pixels.
    EXPECT_TRUE(near(Pixel(*shot, At(button, 0.04f, 0.5f)), ColourOf(button), 0.04f));
    EXPECT_GT(InkIn(*shot, button, C::Coin), 40) << "its DEBUG label";
    // It covers none of the home panel's parts.
    auto home = view_->_homePanel;
    for (const engine::GameObject* part :
         {&home->_startBtn->gameObject(), &home->_settingBtn->gameObject(), &home->_skinBtn->gameObject(),
          &home->_nameInputField->gameObject(), &home->_stageLevelText->gameObject()})
        EXPECT_FALSE(Overlap(button, *part)) << part->name();

    // The click is followed by frames because the list has to be built and laid out before the
    // capture.
    engine::ui::click(menu_->_btn);
    Steps(2);
    shot = Capture("debug_main_list");
    ASSERT_TRUE(shot);
    auto list = OpenList();
    ASSERT_TRUE(list);
    auto& panel = list->gameObject();
    // Taken at the very edge of the panel's height, away from the rows and the close button, so
    // the panel's own colour is what shows.
    EXPECT_TRUE(near(Pixel(*shot, At(panel, 0.5f, 0.01f)), ColourOf(panel), 0.06f))
        << "the panel covers the race";
    auto& close = list->_closeBtn->gameObject();
    EXPECT_TRUE(near(Pixel(*shot, At(close, 0.06f, 0.5f)), C::Close, 0.04f));
    ExpectRowsDrawn(*shot, C::White, 6);
    // The button stays above the list, in reach.
    EXPECT_TRUE(near(Pixel(*shot, At(button, 0.04f, 0.5f)), ColourOf(button), 0.04f));
}

TEST_F(DebugMenuRenderTest, TheAdMenuShowsItsSwitchesOnAndOffAndTheClockRowTurnsGreen) {
    // Number keys open a menu directly, without the button or the main list being clicked.
    Press(DebugMenu::DebugPresenter::Alpha1);
    auto shot = Capture("debug_ad_menu");
    ASSERT_TRUE(shot);
    ExpectRowsDrawn(*shot, C::White, 6);
    const auto rows = Rows();
    // The banner switches start on (a green check in a grey box), the ad debug switch off.
    for (size_t i : {size_t{0}, size_t{1}}) {
        auto toggle = rows[i].as<DebugMenu::DebugToggleItem>()->_toggle;
        // The check graphic covers the centre of the box, so the box's own colour is read near its
        // left edge.
        EXPECT_TRUE(near(Pixel(*shot, At(*toggle->graphic, 0.5f, 0.5f)), C::Yes, 0.04f)) << i;
        EXPECT_TRUE(near(Pixel(*shot, At(toggle->gameObject(), 0.05f, 0.5f)), C::No, 0.04f)) << i;
    }
    auto off = rows[5].as<DebugMenu::DebugToggleItem>()->_toggle;
    // With the switch off no check is drawn, so even the centre shows the box colour.
    EXPECT_TRUE(near(Pixel(*shot, At(off->gameObject(), 0.5f, 0.5f)), C::No, 0.04f));

    // Space comes before the next number key whenever a menu is already open.
    Press(DebugMenu::DebugPresenter::Space);
    // Set before the time menu opens, so its clock row is already green in the capture.
    DebugMenu::DebugService::SetManualDateTime(true, 3600);
    Press(DebugMenu::DebugPresenter::Alpha1 + 5);
    shot = Capture("debug_time_menu");
    ASSERT_TRUE(shot);
    const auto time = Rows();
    ASSERT_EQ(time.size(), 3u);
    EXPECT_GT(InkIn(*shot, time[0]->_title->gameObject(), {0, 1, 0, 1}), 60) << "the clock in green";
    // The tighter tolerance counts nearly pure white alone. None may be left, which shows that the
    // title changed colour and was not drawn twice.
    EXPECT_EQ(InkIn(*shot, time[0]->_title->gameObject(), C::White, 0.1f), 0);
    // The next row keeps its white title, so the green belongs to the clock row and not to the
    // whole menu.
    EXPECT_GT(InkIn(*shot, time[1]->_title->gameObject(), C::White), 20);
}

TEST_F(DebugMenuRenderTest, NumberFieldsAndPlusMinusButtonsStandBesideTheirTitles) {
    Press(DebugMenu::DebugPresenter::Alpha1 + 3);
    auto shot = Capture("debug_player_menu");
    ASSERT_TRUE(shot);
    ExpectRowsDrawn(*shot, C::White, 5);
    for (size_t i : {size_t{3}, size_t{4}}) {
        // The rows are fetched again on each pass. The cast relies on rows 3 and 4 being number
        // fields.
        auto field = Rows()[i].as<DebugMenu::DebugInputFIeldItem>()->_input;
        EXPECT_TRUE(near(Pixel(*shot, At(field->gameObject(), 0.05f, 0.5f)), C::White, 0.04f)) << i;
    }

    Press(DebugMenu::DebugPresenter::Space);
    Press(DebugMenu::DebugPresenter::Alpha1 + 5);
    // The third row of the time menu leads on to the manual clock, so Rows() returns a different
    // list after the two frames.
    engine::ui::click(Rows()[2]->_btn);
    Steps(2);
    shot = Capture("debug_manual_clock");
    ASSERT_TRUE(shot);
    ExpectRowsDrawn(*shot, C::White, 6);
    for (const auto& row : Rows()) {
        // Every row of this menu has to be a plus/minus item, because the cast result is used
        // without a check.
        auto item = row.as<DebugMenu::DebugChangeValueItem>();
        EXPECT_TRUE(near(Pixel(*shot, At(item->_minus->gameObject(), 0.06f, 0.5f)), C::Close, 0.04f));
        EXPECT_TRUE(near(Pixel(*shot, At(item->_plus->gameObject(), 0.06f, 0.5f)), C::Yes, 0.04f));
        EXPECT_GT(InkIn(*shot, item->_plus->gameObject(), C::White), 20) << "its +";
        // A minus sign is one stroke where a plus has two, hence half the pixel count.
        EXPECT_GT(InkIn(*shot, item->_minus->gameObject(), C::White), 10) << "its minus sign";
    }
}

// Needs no window or scene, so it does not use the fixture.
TEST(DebugMenuOption, TheReleaseBuildTakesDebugMenuAndTheUsageNamesIt) {
    const char* with[] = {"voltkin", "--headless", "--debug-menu"};
    // The first argument counts the entries of the array, program name included, and must change
    // along with it.
    const auto parsed = app::parseOptions(3, with);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->debugMenu);
    EXPECT_TRUE(app::debugMenuShown(*parsed.options));
    const char* valued[] = {"voltkin", "--debug-menu=1"};
    // The switch takes no value: given one, the whole command line is refused and options stays
    // empty.
    EXPECT_FALSE(app::parseOptions(2, valued).options);
    EXPECT_NE(std::string(app::usage()).find("--debug-menu"), std::string::npos);
    const char* without[] = {"voltkin"};
    const auto plain = app::parseOptions(1, without);
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->debugMenu);
#ifdef NDEBUG
    // Without the switch, the build type decides: hidden when NDEBUG is defined, shown otherwise.
    // The parsed flag itself is false in both.
    EXPECT_FALSE(app::debugMenuShown(*plain.options));
#else
    EXPECT_TRUE(app::debugMenuShown(*plain.options)) << "the dev build always has the menu";
#endif
}

}  // namespace
