/*
 * Runs the debug menu inside a real App and drives it from outside, through input events and
 * button clicks that take effect when a frame is stepped. SetUp builds the App, the master data,
 * the player, the services and the canvas in that order, and TearDown resets the state shared by
 * the whole process so that one test does not leak into the next. The helpers build on each other:
 * UseRow opens a menu with its number key, finds the row by the start of its title among the open
 * list's children, and clicks it. The lists are looked up afresh on each call, because menus open
 * and close between frames.
 */
#pragma once
// A headless App with the debug canvas over the shipped master data: a fresh player and the
// services (the ad SDK not started until StartAds), every code-built template, and helpers that
// press keys, click rows and read what the open list shows.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/base/resource/QFResource.h"
#include "game/boot/GameBoot.h"
#include "game/content/RegisterAll.h"
#include "game/data/model/DBModel.h"
#include "game/debugmenu/content/DebugTemplates.h"
#include "game/debugmenu/list/DebugItem.h"
#include "game/debugmenu/list/DebugListView.h"
#include "game/debugmenu/presenter/DebugPresenter.h"
#include "game/debugmenu/presenter/MainMenu.h"
#include "game/services/ads/AdService.h"
#include "game/services/config/SdkConfig.h"
#include "game/services/manager/QFGameManager.h"
#include "game/services/manager/Service.h"
#include "platform/sdk/Sdk.h"
#include "tools/racesim/RaceHarness.h"

class DebugMenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tpl = (std::filesystem::temp_directory_path() / "voltkin-debugmenu-XXXXXX").string();
        // mkdtemp writes the final name over the six X characters, so it needs the string's own
        // writable buffer. On failure the assertion leaves SetUp before anything is built.
        ASSERT_NE(mkdtemp(tpl.data()), nullptr);
        tmp_ = tpl;
        engine::log::setEnabled(false);
        engine::AppConfig c;
        c.dataDir = tmp_ / "data";
        c.assetsDir = tmp_ / "assets";
        // The fixed zone, seed and start time give each run the same dates and random numbers.
        c.timeZone = "UTC";
        c.seed = 1;
        c.wallClockStart = wallClockStart_;
        app_ = std::make_unique<engine::App>(c);
        game::InstallRuntime();
        platform::sdk::resetAll();
        // The registrations are cleared before the content and the debug templates register, so
        // the set is built anew for each test.
        engine::Resources::clearRegistrations();
        game::content::RegisterAll();
        DebugMenu::DebugTemplates::Register();
        const auto master = tools::racesim::LoadGameMaster(
            std::filesystem::path(VOLTKIN_SOURCE_DIR) / "assets/master", "prd");
        ASSERT_TRUE(master.ok) << master.error;
        tools::racesim::ResetPlayer(1, "test");
        gm_ = tools::racesim::CreateServices();
        canvas_ = engine::instantiate(DebugCanvasTemplate());
        ASSERT_TRUE(canvas_);
        presenter_ = canvas_->getComponent<DebugMenu::DebugPresenter>();
        menu_ = canvas_->getComponent<DebugMenu::MainMenu>();
        ASSERT_TRUE(presenter_ && menu_);
        // Steps one frame so that the new canvas has been through its first update before the test
        // body sends input.
        app_->step();
    }
    void TearDown() override {
        // The focus flag is static and outlives the App. Left set by a test that typed in a field,
        // it would carry over to the next one.
        engine::Input::setTextInputFocused(false);
        // The App goes first, while its folders still exist; the temporary folder that holds them
        // is removed last.
        app_.reset();
        platform::sdk::resetAll();
        SdkConfig::Reset();
        tools::racesim::ClearCaches();
        // With an error code, remove_all reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(tmp_, ec);
    }

    static std::shared_ptr<engine::Prefab> DebugCanvasTemplate() {
        return QFResource::LoadPrefab("Prefabs/Debug/" +
                                      std::string(DebugMenu::DebugTemplates::CanvasTemplate));
    }
    static DBModel& Db() { return Singleton<DBModel>::I(); }
    // The player info cache must hold a row, since front() on an empty one is undefined. The
    // reference ends when the cache is refilled, so take it anew after that.
    static PlayerInfoDTO& Info() { return Db().Player.PlayerInfo.Cache.front(); }
    // Changes the first row with this key, or appends one if there is none; with 40 rows the new
    // one gets Id 41. Just the cache is touched, so nothing is written to the database.
    static void SetParameter(std::string_view key, float value) {
        auto& rows = Db().Game.Parameter.Cache;
        for (auto& r : rows)
            if (r.Keyword == key) {
                r.Number = value;
                return;
            }
        ParameterDTO row;
        row.Id = static_cast<int>(rows.size()) + 1;
        row.Keyword = std::string(key);
        row.Number = value;
        rows.push_back(row);
    }

    void Frames(int n) { app_->runFrames(n); }
    bool RunUntil(const std::function<bool()>& pred, int maxFrames) {
        return app_->runUntil(pred, maxFrames);
    }

    // A key pressed in one frame and released in the next.
    void Press(engine::Key key) {
        engine::Input::feed({engine::InputEvent::Kind::KeyDown, 0, {0, 0}, key});
        app_->step();
        // Without the release the key would still be down at the next Press. One Press therefore
        // costs two frames.
        engine::Input::feed({engine::InputEvent::Kind::KeyUp, 0, {0, 0}, key});
        app_->step();
    }
    // A click as the player gives it, delivered in the next frame.
    void Click(const engine::Ref<engine::Button>& button) {
        // A failed ASSERT leaves just this helper, not the test that called it; the same holds for
        // OpenMenu, UseRow and StartAds.
        ASSERT_TRUE(button);
        engine::ui::click(button);
        app_->step();
    }

    // The lists open under the main menu's root (a list closed this frame no longer counts).
    std::vector<engine::Ref<DebugMenu::DebugListView>> OpenLists() const {
        std::vector<engine::Ref<DebugMenu::DebugListView>> out;
        // A closed list can still be among the children until its destruction is carried out,
        // hence the check for the request.
        for (const auto& child : menu_->Root->gameObject().children())
            if (child && !child->destroyRequested())
                if (auto list = child->getComponent<DebugMenu::DebugListView>()) out.push_back(list);
        return out;
    }
    engine::Ref<DebugMenu::DebugListView> OpenList() const {
        const auto lists = OpenLists();
        return lists.empty() ? engine::Ref<DebugMenu::DebugListView>() : lists.front();
    }
    // Gives the rows in child order and skips children that are not items. An empty list reference
    // gives no rows, so Row reports a missing row instead of reading through null.
    static std::vector<engine::Ref<DebugMenu::DebugItem>> Rows(
        const engine::Ref<DebugMenu::DebugListView>& list) {
        std::vector<engine::Ref<DebugMenu::DebugItem>> out;
        if (!list) return out;
        for (const auto& child : list->_scroll->content->gameObject().children())
            if (auto row = child->getComponent<DebugMenu::DebugItem>()) out.push_back(row);
        return out;
    }
    static std::vector<std::string> Titles(const engine::Ref<DebugMenu::DebugListView>& list) {
        std::vector<std::string> out;
        for (const auto& row : Rows(list)) out.push_back(row->_title->text());
        return out;
    }
    // The open list's row whose title starts with `title`.
    engine::Ref<DebugMenu::DebugItem> Row(std::string_view title) const {
        // Matching the start lets a title carry a changing value after its label. The first match
        // wins, so a title that begins another one needs care.
        for (const auto& row : Rows(OpenList()))
            if (row->_title->text().starts_with(title)) return row;
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded here and the caller gets an empty reference to check.
        ADD_FAILURE() << "no row \"" << title << "\" in the open list";
        return {};
    }
    template <class T>
    engine::Ref<T> RowAs(std::string_view title) const {
        auto row = Row(title);
        return row ? row.as<T>() : engine::Ref<T>();
    }
    // Opens menu number n (1 = the first) with its number key.
    void OpenMenu(int n) {
        // Relies on the number keys having consecutive codes: menu 1 is Alpha1 itself and menu 5
        // is Alpha1 + 4.
        Press(DebugMenu::DebugPresenter::Alpha1 + n - 1);
        ASSERT_TRUE(OpenList()) << "menu " << n << " did not open";
    }
    // Opens menu n and clicks the row that starts with `title`.
    void UseRow(int menu, std::string_view title) {
        OpenMenu(menu);
        auto row = Row(title);
        ASSERT_TRUE(row);
        Click(row->_btn);
    }

    // The ad SDK started as the loading screen starts it, with an interstitial and a rewarded ad
    // ready.
    void StartAds() {
        // Starts from a copy of the current values so that the settings not named here stay as
        // they are. They must be set before InitSdk, which starts the SDK.
        SdkConfig::Values sdk = SdkConfig::Get();
        sdk.MaxSdkKey = "debug-test-key";
        sdk.MaxInterstitialId = "inter";
        sdk.MaxRewardId = "reward";
        sdk.MaxBannerId = "banner";
        SdkConfig::Set(std::move(sdk));
        Service::Ad()->InitSdk(nullptr);
        ASSERT_TRUE(RunUntil([] { return Service::Ad()->IsMaxInitialized(); }, 60));
        ASSERT_TRUE(RunUntil([] { return Service::Ad()->IsRewardReady(); }, 60));
    }

    // Menus in the main list's order.
    static constexpr int AdMenu = 1, CrashlyticsMenu = 2, InGameMenu = 3, PlayerMenu = 4, MasterMenu = 5,
                         TimeMenu = 6;

    // SetUp reads this once, so a derived fixture that wants another date must change it before
    // calling this SetUp.
    int64_t wallClockStart_ = 1735689600;  // 2025-01-01 00:00:00 UTC
    std::filesystem::path tmp_;
    std::unique_ptr<engine::App> app_;
    engine::Ref<QFGameManager> gm_;
    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<DebugMenu::DebugPresenter> presenter_;
    engine::Ref<DebugMenu::MainMenu> menu_;
};
