// Automatic interstitials on the home screen and in the race, against the simulated ad SDK: when
// the idle and interval timers request one, what the race does meanwhile, and the values that
// switch a timer off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ItemFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/item/InGameUtility.h"
#include "game/race/manager/AutoAdManager.h"
#include "game/race/stage/StageManager.h"
#include "game/services/ads/AdService.h"
#include "game/services/config/SdkConfig.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/ads/Ads.h"
#include "support/CaseName.h"

namespace {

constexpr float kMissing = std::numeric_limits<float>::quiet_NaN();

struct Case {
    const char* what;
    bool playing;    // race state Playing, else Ready (the home screen)
    float interval;  // the stage order's AutoAdInterval (playing) or "home_auto_ad_interval"
    float idle;      // "ingame_leave_ad_interval" or "home_leave_ad_interval"; kMissing: no row
    int ads;         // interstitials within 25 s
    double firstAt;  // seconds until the first one is on screen (-1: none)
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.what;
}

class AutoAdTest : public ItemFixture, public ::testing::WithParamInterface<Case> {
protected:
    static void RemoveParameter(const std::string& key) {
        auto& rows = Db().Game.Parameter.Cache;
        std::erase_if(rows, [&](const ParameterDTO& r) { return r.Keyword == key; });
    }
    // The item stage with the ad SDK started and an interstitial loaded; every request the ad
    // service's own gate lets through.
    void BuildWithAds(float raceInterval,
                      const std::function<void(StageContentDTO&, StageContentDTO&)>& tweak = {}) {
        SetParameter("fullscreen_ad_show_game_start_time", 0.0f);
        SetParameter("fullscreen_ad_interval", 0.0f);
        SetParameter("fullscreen_ad_rate", 1.0f);
        StageOrderDTO order;
        order.Id = 91;
        order.StageId = kStage;
        order.AutoAdInterval = raceInterval;
        Db().Game.StageOrder.Cache.push_back(order);
        BuildItemStage(tweak);
        SdkConfig::Values sdk = SdkConfig::Get();
        sdk.MaxSdkKey = "race-test-key";
        sdk.MaxInterstitialId = "inter";
        sdk.MaxRewardId = "reward";
        SdkConfig::Set(std::move(sdk));
        Service::Ad()->InitSdk(nullptr);
        ASSERT_TRUE(RunUntil([] { return Service::Ad()->IsMaxInitialized(); }, 60));
        Frames(10);  // the interstitial loads
    }
    static bool AdOnScreen() { return platform::sdk::ads().fullScreenAdOnScreen().has_value(); }
};

TEST_P(AutoAdTest, TimersRequestInterstitialsOnlyWhenSwitchedOn) {
    const Case& c = GetParam();
    const std::string idleKey = c.playing ? "ingame_leave_ad_interval" : "home_leave_ad_interval";
    SetParameter(c.playing ? "home_leave_ad_interval" : "ingame_leave_ad_interval", 0.0f);
    SetParameter("home_auto_ad_interval", c.playing ? 0.0f : c.interval);
    if (std::isnan(c.idle))
        RemoveParameter(idleKey);
    else
        SetParameter(idleKey, c.idle);
    BuildWithAds(c.playing ? c.interval : 0.0f);
    // The timers count from here on; the runners stand where they are.
    auto autoAd = AutoAdManager::I();
    autoAd->ResetReadyTimer();
    autoAd->ResetPlayTimer();
    if (c.playing) InGameManager::I()->CurrentInGameState.set(InGameState::Playing);

    int ads = 0;
    double firstAt = -1;
    bool onScreen = false;
    bool frozenThrough = true;
    for (int frame = 1; frame <= 60 * 25; ++frame) {
        Frames(1);
        const bool now = AdOnScreen();
        if (now && !onScreen) {
            ++ads;
            if (firstAt < 0) firstAt = frame / 60.0;
        }
        if (now) frozenThrough = frozenThrough && engine::Time::timeScale() == (c.playing ? 0.0 : 1.0);
        onScreen = now;
    }
    EXPECT_EQ(ads, c.ads);
    if (c.firstAt < 0)
        EXPECT_LT(firstAt, 0);
    else
        EXPECT_NEAR(firstAt, c.firstAt, 0.1);
    EXPECT_TRUE(frozenThrough) << "the race stands still under an in-race ad, the home screen does not";
    if (!onScreen) {
        EXPECT_EQ(engine::Time::timeScale(), 1.0);
    }
}

// The countdown arms at the interval less 5 s and its ad comes 5 s later; the next one counts from
// the end of the ad (2 s on screen). In the race the idle ad freezes the race, so its 2 s count
// for no timer; at home they do.
INSTANTIATE_TEST_SUITE_P(Rules, AutoAdTest,
                         ::testing::Values(Case{"race interval 12", true, 12, 0, 1, 12.0},
                                           Case{"race idle 8", true, 0, 8, 2, 8.0},
                                           Case{"race interval of 5 s is off", true, 5, 0, 0, -1},
                                           Case{"race interval of 3 s is off", true, 3, 0, 0, -1},
                                           Case{"race order without an interval is off", true, 0, 0, 0, -1},
                                           Case{"race idle limit missing is off", true, 0, kMissing, 0, -1},
                                           Case{"race idle limit below 0 is off", true, 0, -4, 0, -1},
                                           Case{"home interval 12", false, 12, 0, 1, 12.0},
                                           Case{"home idle 8", false, 0, 8, 3, 8.0},
                                           Case{"home interval of 5 s is off", false, 5, 0, 0, -1},
                                           Case{"home idle limit missing is off", false, 0, kMissing, 0, -1}),
                         [](const auto& info) { return testsupport::caseName(info.param.what); });

// A countdown armed while another is still pending (the idle ad cleared the countdown flag and the
// interval timer came round again within the 5 s) leaves the pending one to fire: its ad comes
// when its countdown showed, not 5 s after the new one.
class PendingCountDownTest : public AutoAdTest {};

TEST_P(PendingCountDownTest, AnArmedCountDownNeverCancelsOneStillPending) {
    const bool playing = GetParam().playing;
    SetParameter("home_leave_ad_interval", 0.0f);
    SetParameter("ingame_leave_ad_interval", 0.0f);
    SetParameter("home_auto_ad_interval", playing ? 0.0f : 9.0f);
    BuildWithAds(playing ? 9.0f : 0.0f);
    auto autoAd = AutoAdManager::I();
    autoAd->ResetReadyTimer();
    autoAd->ResetPlayTimer();
    if (playing) InGameManager::I()->CurrentInGameState.set(InGameState::Playing);
    const double t0 = engine::Time::time();
    const bool& countingDown = playing ? autoAd->_isInGameAutoCountDown : autoAd->_isHomeAutoCountDown;
    // Armed at 4 s, due at 9 s; at 4.5 s what the idle ad does clears the flag, so the interval
    // timer arms a second countdown at 8.5 s.
    Frames(4 * 60 + 1);
    ASSERT_TRUE(countingDown);
    Frames(30);
    playing ? autoAd->ResetPlayTimer() : autoAd->ResetReadyTimer();
    ASSERT_TRUE(RunUntil([&] { return countingDown; }, 5 * 60));
    EXPECT_NEAR(engine::Time::time() - t0, 8.5, 0.05);
    ASSERT_TRUE(RunUntil([] { return AdOnScreen(); }, 6 * 60));
    EXPECT_NEAR(engine::Time::time() - t0, 9.0, 0.05) << "the first countdown's ad";
}

// Both pending countdowns go with their stream: a result ends the race's, the race start the
// home screen's; no interstitial follows either.
TEST_P(PendingCountDownTest, TheRaceStartOrAResultCancelsEveryPendingCountDown) {
    const bool playing = GetParam().playing;
    SetParameter("home_leave_ad_interval", 0.0f);
    SetParameter("ingame_leave_ad_interval", 0.0f);
    SetParameter("home_auto_ad_interval", playing ? 0.0f : 9.0f);
    BuildWithAds(playing ? 9.0f : 0.0f);
    auto autoAd = AutoAdManager::I();
    autoAd->ResetReadyTimer();
    autoAd->ResetPlayTimer();
    if (playing) InGameManager::I()->CurrentInGameState.set(InGameState::Playing);
    Frames(4 * 60 + 30);
    playing ? autoAd->ResetPlayTimer() : autoAd->ResetReadyTimer();
    Frames(4 * 60 + 10);  // the second one armed at 8.5 s
    ASSERT_TRUE(playing ? autoAd->_isInGameAutoCountDown : autoAd->_isHomeAutoCountDown);
    InGameManager::I()->SetInGameState(playing ? InGameState::Win : InGameState::Playing);
    for (int f = 0; f < 10 * 60; ++f) {
        Frames(1);
        ASSERT_FALSE(AdOnScreen()) << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PendingCountDownTest,
                         ::testing::Values(Case{"home", false, 0, 0, 0, 0}, Case{"race", true, 0, 0, 0, 0}),
                         [](const auto& info) { return testsupport::caseName(info.param.what); });

// The race start zeroes both timer sets and both countdown flags: no home second carries into
// the race.
TEST_F(AutoAdTest, TheRaceStartZeroesEveryTimer) {
    BuildItemStage();
    auto autoAd = AutoAdManager::I();
    autoAd->_homeAutoAdTimer = 40.0f;
    autoAd->_homeLeaveAdTimer = 20.0f;
    autoAd->_isHomeAutoCountDown = true;
    autoAd->_inGameAutoAdTimer = 7.0f;
    autoAd->_inGameLeaveAdTimer = 3.0f;
    autoAd->_isInGameAutoCountDown = true;
    StartRace();
    EXPECT_EQ(autoAd->_homeAutoAdTimer, 0.0f);
    EXPECT_EQ(autoAd->_homeLeaveAdTimer, 0.0f);
    EXPECT_FALSE(autoAd->_isHomeAutoCountDown);
    EXPECT_EQ(autoAd->_inGameAutoAdTimer, 0.0f);
    EXPECT_EQ(autoAd->_inGameLeaveAdTimer, 0.0f);
    EXPECT_FALSE(autoAd->_isInGameAutoCountDown);
}

// A touch of the screen in the race restarts its idle timer: with a limit of 8 s, a touch at 6 s
// puts the idle ad at 14 s.
TEST_F(AutoAdTest, ATouchRestartsTheRacesIdleTimer) {
    SetParameter("home_leave_ad_interval", 0.0f);
    SetParameter("ingame_leave_ad_interval", 8.0f);
    SetParameter("home_auto_ad_interval", 0.0f);
    BuildWithAds(0.0f);
    StartRace();
    const double t0 = engine::Time::time();
    Frames(6 * 60);
    engine::Input::feed({engine::InputEvent::Kind::PointerDown, 0, {100.0f, 100.0f}, 0});
    Frames(1);
    engine::Input::feed({engine::InputEvent::Kind::PointerUp, 0, {100.0f, 100.0f}, 0});
    Frames(1);
    const double touchedAt = engine::Time::time() - t0;
    ASSERT_FALSE(AdOnScreen());
    ASSERT_TRUE(RunUntil([] { return AdOnScreen(); }, 12 * 60));
    EXPECT_NEAR(engine::Time::time() - t0, touchedAt + 8.0, 0.05);
}

// A rewarded ad that pays out in the race resets the race timers and cancels the countdown
// pending: no interval ad comes when that countdown would have ended, the next one counts anew.
TEST_F(AutoAdTest, ARewardedAdInTheRaceResetsItsTimersAndCancelsThePendingCountdown) {
    SetParameter("home_leave_ad_interval", 0.0f);
    SetParameter("ingame_leave_ad_interval", 0.0f);
    SetParameter("home_auto_ad_interval", 0.0f);
    BuildWithAds(12.0f);
    StartRace();
    auto autoAd = AutoAdManager::I();
    Frames(8 * 60);  // the countdown was armed at 7 s, due at 12 s
    ASSERT_TRUE(autoAd->_isInGameAutoCountDown);
    ASSERT_TRUE(Service::Ad()->IsRewardReady());
    bool paid = false;
    InGameUtility::PlayInGameRewardVideoAd(
        RewardType::SpeedUp, [&] { paid = true; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return paid; }, 5 * 60));
    EXPECT_FALSE(autoAd->_isInGameAutoCountDown);
    EXPECT_EQ(autoAd->_inGameAutoAdTimer, 0.0f);
    EXPECT_EQ(autoAd->_inGameLeaveAdTimer, 0.0f);
    // The cancelled countdown had 4 s of game time left; the next arms 7 s after the reset and
    // ends 5 s later.
    const double t0 = engine::Time::time();
    for (int f = 0; f < 14 * 60 && !AdOnScreen(); ++f) Frames(1);
    ASSERT_TRUE(AdOnScreen());
    EXPECT_NEAR(engine::Time::time() - t0, 12.0, 0.1) << "not the new countdown's ad";
}

// The builder puts an ad flag on every lane's gimmick of a row that asks for one; the player
// passing its own asks for an interstitial of kind InGameFlag and the race stands still (time
// scale 0) while it is on screen, then runs on.
TEST_F(AutoAdTest, ThePlayersAdFlagShowsAnInGameFlagInterstitialWithTheRaceFrozen) {
    SetParameter("home_leave_ad_interval", 0.0f);
    SetParameter("ingame_leave_ad_interval", 0.0f);
    SetParameter("home_auto_ad_interval", 0.0f);
    BuildWithAds(0.0f, [](StageContentDTO& first, StageContentDTO&) { first.IsShowAdsFlag = 1; });
    for (const auto& g : Course().GimmickList) {
        const bool first = g == ModelOf(g->CharacterID).MyGimmickList[0];
        EXPECT_EQ(g->IsAdsFlag, first) << "owner " << g->CharacterID;
        EXPECT_EQ(g->_adsFlag && g->_adsFlag->activeSelf(), first) << "owner " << g->CharacterID;
    }
    StartRace();
    platform::sdk::recorder().clear();
    ModelOf(0).CurrentState->AdsFlagAction();
    ASSERT_TRUE(RunUntil([] { return AdOnScreen(); }, 10));
    const double frozenAt = engine::Time::time();
    int frozenFrames = 0;
    while (AdOnScreen()) {
        EXPECT_EQ(engine::Time::timeScale(), 0.0);
        Frames(1);
        ++frozenFrames;
    }
    EXPECT_EQ(engine::Time::time(), frozenAt) << "no game time passed under the ad";
    EXPECT_GT(frozenFrames, 60);
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    std::vector<std::string> sent;
    for (const auto& e : platform::sdk::recorder().named("gameAnalytics.newDesignEvent"))
        sent.push_back(e.args["id"].get<std::string>());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "Inter:InGameFlag"), sent.end());
    EXPECT_FALSE(ModelOf(0).MyGimmickList[0]->IsAdsFlag);
}

}  // namespace
