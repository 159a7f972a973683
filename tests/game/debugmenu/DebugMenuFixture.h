#pragma once
// A headless App with the debug canvas over the shipped master data (support/ShippedGameTest.h;
// the ad SDK not started until StartAds), and helpers that press keys, click rows and read what
// the open list shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/base/resource/QFResource.h"
#include "game/data/model/DBModel.h"
#include "game/debugmenu/content/DebugTemplates.h"
#include "game/debugmenu/list/DebugItem.h"
#include "game/debugmenu/list/DebugListView.h"
#include "game/debugmenu/presenter/DebugPresenter.h"
#include "game/debugmenu/presenter/MainMenu.h"
#include "game/services/manager/Service.h"
#include "support/MasterRows.h"
#include "support/ShippedGameTest.h"
#include "support/TestAds.h"

class DebugMenuFixture : public ShippedGameTest {
protected:
    void configure(engine::AppConfig& c) override {
        ShippedGameTest::configure(c);
        c.wallClockStart = wallClockStart_;
    }
    testsupport::ShippedGame shippedGame() const override {
        testsupport::ShippedGame g;
        g.registerMore = DebugMenu::DebugTemplates::Register;
        return g;
    }
    void SetUp() override {
        ShippedGameTest::SetUp();
        if (HasFatalFailure()) return;
        canvas_ = engine::instantiate(DebugCanvasTemplate());
        ASSERT_TRUE(canvas_);
        presenter_ = canvas_->getComponent<DebugMenu::DebugPresenter>();
        menu_ = canvas_->getComponent<DebugMenu::MainMenu>();
        ASSERT_TRUE(presenter_ && menu_);
        app_->step();
    }
    void TearDown() override {
        engine::Input::setTextInputFocused(false);
        ShippedGameTest::TearDown();
    }

    static std::shared_ptr<engine::Prefab> DebugCanvasTemplate() {
        return QFResource::LoadPrefab("Prefabs/Debug/" +
                                      std::string(DebugMenu::DebugTemplates::CanvasTemplate));
    }
    static DBModel& Db() { return Singleton<DBModel>::I(); }
    static PlayerInfoDTO& Info() { return Db().Player.PlayerInfo.Cache.front(); }
    static void SetParameter(std::string_view key, float value) { testsupport::setParameter(key, value); }

    void Frames(int n) { app_->runFrames(n); }
    bool RunUntil(const std::function<bool()>& pred, int maxFrames) {
        return app_->runUntil(pred, maxFrames);
    }

    // A key pressed in one frame and released in the next.
    void Press(engine::Key key) {
        engine::Input::feed({engine::InputEvent::Kind::KeyDown, 0, {0, 0}, key});
        app_->step();
        engine::Input::feed({engine::InputEvent::Kind::KeyUp, 0, {0, 0}, key});
        app_->step();
    }
    // A click as the player gives it, delivered in the next frame.
    void Click(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        engine::ui::click(button);
        app_->step();
    }

    // The lists open under the main menu's root (a list closed this frame no longer counts).
    std::vector<engine::Ref<DebugMenu::DebugListView>> OpenLists() const {
        std::vector<engine::Ref<DebugMenu::DebugListView>> out;
        for (const auto& child : menu_->Root->gameObject().children())
            if (child && !child->destroyRequested())
                if (auto list = child->getComponent<DebugMenu::DebugListView>()) out.push_back(list);
        return out;
    }
    engine::Ref<DebugMenu::DebugListView> OpenList() const {
        const auto lists = OpenLists();
        return lists.empty() ? engine::Ref<DebugMenu::DebugListView>() : lists.front();
    }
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
        for (const auto& row : Rows(OpenList()))
            if (row->_title->text().starts_with(title)) return row;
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
        testsupport::startTestAds();
        ASSERT_TRUE(RunUntil(testsupport::adsStarted, 60));
        ASSERT_TRUE(RunUntil(testsupport::rewardedReady, 60));
    }

    // Menus in the main list's order.
    static constexpr int AdMenu = 1, CrashlyticsMenu = 2, InGameMenu = 3, PlayerMenu = 4, MasterMenu = 5,
                         TimeMenu = 6;

    int64_t wallClockStart_ = 1735689600;  // 2025-01-01 00:00:00 UTC
    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<DebugMenu::DebugPresenter> presenter_;
    engine::Ref<DebugMenu::MainMenu> menu_;
};
