#pragma once
// The skin screen over the race half of "InGame", headless (SkinScreenStage.h). Tests set the
// player up (coins, owned and equipped skins, the ad SDK) before Open().
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkinScreenStage.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/events/UiSystem.h"
#include "engine/ui/events/UiTestApi.h"
#include "game/data/model/DBModel.h"
#include "game/screens/skin/SkinPresenter.h"
#include "game/services/ads/AdService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/SkinService.h"
#include "platform/sdk/ads/Ads.h"
#include "support/ShippedGameTest.h"
#include "support/TestAds.h"

class SkinScreenFixture : public ShippedGameTest {
protected:
    testsupport::ShippedGame shippedGame() const override { return skinstage::Game(); }
    void SetUp() override {
        ShippedGameTest::SetUp();
        if (HasFatalFailure()) return;
        // The UI on the window's screen, as the camera sees it.
        engine::UiSystem::setScreenSize(engine::Vec2(engine::AppConfig{}.windowSize));
        skinstage::RegisterInGame(&inGameBuilds_);
    }
    void TearDown() override {
        // A swipe's script must not play into the next test's frames.
        engine::Input::reset();
        ShippedGameTest::TearDown();
    }

public:
    static DBModel& Db() { return Singleton<DBModel>::I(); }
    static PlayerInfoDTO& Info() { return skinstage::Info(); }

    // The player owns these skins (and no other) and wears `equipped`.
    static void Own(const std::vector<int>& ids, int equipped) { skinstage::Own(ids, equipped); }
    static std::vector<int> NormalIds() {
        std::vector<int> ids;
        for (const auto& s : Service::Skin()->GetSkinTypeList(SkinType::Normal)) ids.push_back(s.Id);
        return ids;
    }

    // The ad SDK started and a rewarded ad loaded.
    void StartAds() {
        testsupport::startTestAds();
        ASSERT_TRUE(app_->runUntil(testsupport::rewardedReady, 120));
    }

    // "InGame", then "Skin" over it, as the home panel's skin button loads it.
    void Open() { ASSERT_TRUE(skinstage::Open(*app_)); }

    static engine::Ref<SkinPresenter> Presenter() { return skinstage::Presenter(); }
    static SkinView& View() { return skinstage::View(); }
    static SkinSceneModel& Model() { return *Presenter()->_model; }
    static engine::PagedScroller& Scroller() { return skinstage::Scroller(); }
    static std::vector<engine::Ref<SkinCell>> ShownCells() { return skinstage::ShownCells(); }
    static engine::Ref<SkinCell> CellOf(int skinId) { return skinstage::CellOf(skinId); }
    static engine::Vec2 CentreOf(const engine::GameObject& go) { return skinstage::CentreOf(go); }
    static engine::Rect ScreenRectOf(const engine::GameObject& go) { return skinstage::ScreenRectOf(go); }

protected:
    // A press and release at the centre of a UI object, through hit testing, then a frame.
    void Tap(const engine::GameObject& go) {
        engine::ui::tapAt(CentreOf(go));
        app_->step();
    }

    int inGameBuilds_ = 0;
};
