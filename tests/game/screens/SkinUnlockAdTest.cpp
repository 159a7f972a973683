// The skin screen's unlock by a rewarded ad, against the simulated ad SDK: the game stands still
// under the ad, the home ad timers start over after it, and only a reward unlocks; a tap while
// the ad is on its way starts nothing, and an ad that ends after the screen was left changes
// nothing.
#include <gtest/gtest.h>

#include <string>

#include "SkinScreenFixture.h"
#include "game/race/manager/AutoAdManager.h"
#include "platform/sdk/Recorder.h"
#include "support/CaseName.h"
#include "support/TestAds.h"

namespace {

using Outcome = testsupport::AdOutcome;
const char* Name(Outcome o) {
    return testsupport::name(o);
}

class SkinUnlockTest : public SkinScreenFixture {
protected:
    void SetUp() override {
        SkinScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        StartAds();
        if (HasFatalFailure()) return;
        Own({1}, 1);
    }

    static void NextShow(Outcome o) { testsupport::nextRewardedShow(o); }
    void UseUpTheAd() { ASSERT_TRUE(testsupport::useUpTheRewardedAd(*app_, 30)); }
    static size_t Shows() { return platform::sdk::recorder().count("ads.showRewarded"); }
    static int RewardEvents() {
        int n = 0;
        for (const auto& call : platform::sdk::recorder().calls())
            if (call.kind == platform::sdk::SdkCall::Kind::Call &&
                call.args.dump().find("Reward:UnlockSkin") != std::string::npos)
                ++n;
        return n;
    }
    bool RunUntilSettled() {
        return app_->runUntil([] { return !Presenter() || !Presenter()->IsUnlockAdPending(); }, 60 * 10);
    }
    void TapUnlock() { Tap(View().UnlockSkinBtn->gameObject()); }
};

class SkinUnlockOutcomeTest : public SkinUnlockTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(SkinUnlockOutcomeTest, TheGameStandsStillUnderTheAdAndOnlyARewardUnlocksTheNextSkin) {
    const Outcome o = GetParam();
    Open();
    if (o == Outcome::NotReady) UseUpTheAd();
    if (o != Outcome::NotReady) NextShow(o);
    auto autoAd = AutoAdManager::I();
    app_->runFrames(60);
    ASSERT_GT(autoAd->_homeLeaveAdTimer, 0.9f);  // the home ad timers run under the screen
    const size_t showsBefore = Shows();

    TapUnlock();
    if (o != Outcome::NotReady) {
        EXPECT_EQ(engine::Time::timeScale(), 0.0) << Name(o);
    }
    if (o == Outcome::Rewarded || o == Outcome::ClosedEarly) {
        const float frozen = autoAd->_homeLeaveAdTimer;
        app_->runFrames(30);  // the ad on screen
        EXPECT_EQ(autoAd->_homeLeaveAdTimer, frozen) << Name(o);
        EXPECT_EQ(engine::Time::timeScale(), 0.0) << Name(o);
    }
    ASSERT_TRUE(RunUntilSettled()) << Name(o);
    EXPECT_EQ(engine::Time::timeScale(), 1.0) << Name(o);
    EXPECT_LT(autoAd->_homeLeaveAdTimer, 0.02f) << Name(o);
    EXPECT_EQ(Shows() - showsBefore, o == Outcome::NotReady ? 0u : 1u) << Name(o);
    EXPECT_EQ(RewardEvents(), o == Outcome::NotReady ? 0 : 1) << Name(o);

    const bool rewarded = o == Outcome::Rewarded;
    EXPECT_EQ(Service::Skin()->IsPlayerUnlock(2), rewarded) << Name(o);  // Cat: next in release order
    EXPECT_EQ(Info().PlayerSkinId, rewarded ? 2 : 1) << Name(o);
    EXPECT_EQ(Model()._previewModel->name(), rewarded ? "Cat(Clone)" : "Default(Clone)") << Name(o);
    if (rewarded) {
        EXPECT_TRUE(CellOf(2)->_selectImage->activeSelf());
        EXPECT_EQ(CellOf(2)->_skinImage->color, engine::Vec4(1.0f));
        return;
    }

    // The button stays usable until an ad succeeds.
    EXPECT_TRUE(View().UnlockSkinBtn->gameObject().activeSelf()) << Name(o);
    EXPECT_TRUE(View().UnlockSkinBtn->isInteractable()) << Name(o);
    platform::sdk::ads().script().load.clear();
    if (o == Outcome::NotReady) {
        ASSERT_TRUE(app_->runUntil([] { return Service::Ad()->IsRewardReady(); }, 60 * 70));
    }
    NextShow(Outcome::Rewarded);
    TapUnlock();
    ASSERT_TRUE(RunUntilSettled()) << Name(o);
    EXPECT_TRUE(Service::Skin()->IsPlayerUnlock(2)) << Name(o);
    EXPECT_EQ(engine::Time::timeScale(), 1.0) << Name(o);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SkinUnlockOutcomeTest,
                         ::testing::Values(Outcome::Rewarded, Outcome::ClosedEarly, Outcome::DisplayFailed,
                                           Outcome::NotReady),
                         [](const auto& info) { return testsupport::caseName(Name(info.param)); });

TEST_F(SkinUnlockTest, UnlockTapsWhileTheAdIsOnItsWayStartNoSecondAdAndKeepTheGameStill) {
    Open();
    NextShow(Outcome::Rewarded);
    const size_t before = Shows();
    // Two taps in one frame, and another while the ad is on screen.
    engine::ui::tapAt(CentreOf(View().UnlockSkinBtn->gameObject()));
    engine::ui::tapAt(CentreOf(View().UnlockSkinBtn->gameObject()));
    app_->step();
    app_->runFrames(20);
    TapUnlock();
    app_->step();
    EXPECT_EQ(engine::Time::timeScale(), 0.0);
    EXPECT_TRUE(Presenter()->IsUnlockAdPending());

    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Shows() - before, 1u);
    EXPECT_EQ(RewardEvents(), 1);
    EXPECT_EQ(Service::Skin()->GetPlayerSkinListCount(), 2);  // Default and the one unlocked
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
}

TEST_F(SkinUnlockTest, AnAdThatEndsAfterTheScreenWasLeftChangesNothing) {
    Open();
    NextShow(Outcome::Rewarded);
    TapUnlock();
    ASSERT_TRUE(Presenter()->IsUnlockAdPending());
    Tap(View().BackBtn->gameObject());
    ASSERT_FALSE(Presenter());
    ASSERT_EQ(inGameBuilds_, 2);
    // What the new scene has set by the time the ad ends.
    engine::Time::setTimeScale(0.5);
    auto autoAd = AutoAdManager::I();
    ASSERT_TRUE(autoAd);

    const size_t ended = platform::sdk::recorder().count("ads.rewarded.hidden");
    ASSERT_TRUE(app_->runUntil([&] { return platform::sdk::recorder().count("ads.rewarded.hidden") > ended; },
                               60 * 10));
    app_->runFrames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0.5);
    EXPECT_GT(autoAd->_homeLeaveAdTimer, 0.5f);  // not reset by the old screen's ad
    EXPECT_EQ(Service::Skin()->GetPlayerSkinListCount(), 1);
    EXPECT_EQ(Info().PlayerSkinId, 1);
    EXPECT_FALSE(Service::Stage()->SessionRewardCloseAction);
}

}  // namespace
