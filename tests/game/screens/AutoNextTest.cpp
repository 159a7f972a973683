// The auto-next variant (the A/B flag of the testA master): the start decision at each scene
// start, the automatic start, the clear sequence without the clear panel and the loss without the
// game-over panel.
#include <gtest/gtest.h>

#include <string>

#include "InGameFixture.h"
#include "game/base/constants/GlobalEventName.h"
#include "game/base/constants/ParamKey.h"
#include "game/services/config/ABTestService.h"

namespace {

using namespace ingame_test;

// Runs the in-game scene with the auto-next flag on and checks what happens without the player's
// taps: whether a loaded scene waits on the home panel or starts the race, and how a clear or a
// loss leads to the next load. The parameters and the stage flags are set before LoadInGame,
// because the start decision reads them during the load. A published Clear or GameOver then ends
// the race, and the next load is recognised by a new presenter replacing the old one.
class AutoNextTest : public InGameTest {
protected:
    // Chooses the master whose auto-next flag is on. SetUp asserts the flag, so a changed master
    // stops these tests at once.
    std::string Env() const override { return "testA"; }

    void SetUp() override {
        InGameTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this one has to
        // check for it before it uses the services.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Service::ABTest()->IsAutoNextStage());
        // The three home rules start switched off, so a test's race starts by itself unless the
        // test turns a rule on or sets a return flag.
        ShowHome(false, false, false);
    }
    static void ShowHome(bool first, bool win, bool lose) {
        SetParameter(ParamKey::show_auto_first_home, first);
        SetParameter(ParamKey::show_auto_win_return_home, win);
        SetParameter(ParamKey::show_auto_lose_return_home, lose);
    }
    // Both are needed: a race not yet started and a home panel on screen. A panel left showing
    // over a running race does not count as waiting.
    static bool HomeWaits() { return RaceState() == InGameState::Ready && Home()->gameObject().activeSelf(); }
    // Counts the recorded calls since recording began, so tests compare the difference over a step
    // and not the total.
    static size_t InterstitialShows() { return Calls("ads.showInterstitial").size(); }
    // Frames from now until the next "InGame" has been loaded; -1 when none came.
    int FramesToReload(int maxFrames = 60 * 5) {
        // The held handle turns false when the old presenter goes with its scene. Asking only for
        // a presenter would succeed on the first frame with the old one still there.
        auto before = Presenter();
        for (int i = 1; i <= maxFrames; ++i) {
            Frames(1);
            if (!before && Presenter()) return i;
        }
        return -1;
    }
};

TEST_F(AutoNextTest, TheStartDecisionWaitsOnTheHomePanelOnlyAsItsRulesSay) {
    // Columns: the three rules, the five flags found at the load, then the result and the clear
    // and loss flags left over. A return from the skin screen or the race always waits and asks no
    // rule. Otherwise the order is first stage, clear, loss, and a clear or loss flag is used up
    // only when its own rule makes the panel wait, which is why "only the clear rule" leaves the
    // loss flag set.
    const struct {
        const char* what;
        bool firstHome, winHome, loseHome;
        bool first, win, lose, fromInGame, fromSkin;
        bool waits;
        bool winAfter, loseAfter;
    } cases[] = {
        {"no rule", false, false, false, false, false, false, false, false, false, false, false},
        {"back from the skin screen", false, false, false, false, false, false, false, true, true, false,
         false},
        {"back from the skin screen, rules not asked", false, true, false, false, true, false, false, true,
         true, true, false},
        {"returned home from the race", false, false, false, false, false, false, true, false, true, false,
         false},
        {"first stage of the launch", true, false, false, true, false, false, false, false, true, false,
         false},
        {"first stage after a clear", true, false, false, true, true, false, false, false, false, true,
         false},
        {"after a clear", false, true, false, false, true, false, false, false, true, false, false},
        {"after a loss", false, false, true, false, false, true, false, false, true, false, false},
        {"after a loss, only the clear rule", false, true, false, false, false, true, false, false, false,
         false, true},
        {"after a clear and a loss, the clear rule first", false, true, true, false, true, true, false, false,
         true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every rule and flag is written for every case, since the stage data outlives a scene
        // load and would carry the last case's values over.
        ShowHome(c.firstHome, c.winHome, c.loseHome);
        Stage().IsFirstStageAfterLaunch = c.first;
        Stage().IsWinNextStageAfterLaunch = c.win;
        Stage().IsLoseNextStageAfterLaunch = c.lose;
        Stage().ReturnHomeFromInGame = c.fromInGame;
        Stage().ReturnHomeFromSkin = c.fromSkin;
        LoadInGame();
        EXPECT_EQ(HomeWaits(), c.waits);
        // An automatic start has to leave the screen as a tapped start would: home panel gone,
        // stage text and home button shown.
        if (!c.waits) {
            EXPECT_EQ(RaceState(), InGameState::Playing);
            EXPECT_FALSE(Home()->gameObject().activeSelf());
            EXPECT_TRUE(Home()->_inGameStageTextObj->activeSelf());
            EXPECT_TRUE(Home()->_homeReturnBtn->gameObject().activeSelf());
        }
        // The two return flags are good for one load and are cleared whatever was decided. Left
        // set, they would make the next scene wait as well.
        EXPECT_FALSE(Stage().ReturnHomeFromInGame);
        EXPECT_FALSE(Stage().ReturnHomeFromSkin);
        EXPECT_EQ(Stage().IsWinNextStageAfterLaunch, c.winAfter);
        EXPECT_EQ(Stage().IsLoseNextStageAfterLaunch, c.loseAfter);
        EXPECT_EQ(Stage().IsFirstStageAfterLaunch, c.first) << "the automatic start leaves it";
    }
}

TEST_F(AutoNextTest, TheAutomaticStartStartsTheSessionRewardCountdownOnce) {
    LoadInGame();
    ASSERT_EQ(RaceState(), InGameState::Playing);
    EXPECT_TRUE(Stage().IsSessionRewardCountStart);
    // Counting down from the start: a frame or two of race time gone.
    EXPECT_NEAR(Stage().SessionRewardTimer, 180.0f, 0.1f);
    EXPECT_FALSE(Stage().IsBoostStart);
    // Any value well away from 180 will do: a restarted countdown would read 180 again after the
    // second load.
    Stage().SessionRewardTimer = 12.0f;
    LoadInGame();
    EXPECT_NEAR(Stage().SessionRewardTimer, 12.0f, 0.1f) << "a started countdown is not restarted";
}

TEST_F(AutoNextTest, TheClearSequencePaysTheRatedCoinsAndLoadsTheNextStageAsItsFlagsSay) {
    // The load waits only when the ad is switched on, the skin popup is off and the gate lets the
    // ad through. With both switched on the interstitial is still shown, but the load goes ahead
    // without it.
    const struct {
        bool ad, skin;
        float adRate;
        bool waitsForTheAd;
    } cases[] = {
        {true, true, 1, false},  {true, false, 1, true},
        {true, false, 0, false},  // the gate declines: the failure action loads
        {false, true, 1, false}, {false, false, 1, false},
    };
    // The gift offer itself waits for the player; here only the sequence's order is at stake.
    SetParameter(ParamKey::show_normal_skin_popup_by_gift_param, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ad " << c.ad << ", skin " << c.skin << ", rate " << c.adRate);
        // A case that loads without waiting can leave its interstitial on screen, and this case
        // would then start under it.
        ASSERT_TRUE(RunUntil([] { return !sdk::ads().fullScreenAdOnScreen(); }, 60 * 5));
        // Cleared so that the ad watched in an earlier case has no say in whether this one is
        // shown.
        Info().LastFullScreenAdWatchedAt = 0;
        SetParameter(ParamKey::show_auto_win_ad, c.ad);
        SetParameter(ParamKey::show_auto_skin_popup, c.skin);
        SetParameter(ParamKey::fullscreen_ad_rate, c.adRate);
        // Each clear moves the player on to stage 2, so every case has to go back to stage 1 to
        // expect the same coins and the same result.
        Info().CurrentStageNum = 1;
        Stage().ResetNowStage();
        Db().Game.StageOrder.Cache.front().Coin = 15;
        told_.clear();
        LoadInGame();
        ASSERT_EQ(RaceState(), InGameState::Playing);
        // 2.5 x 15 is 37.5 and 37 is paid: the fraction is dropped. The rate is set after the
        // load, in the race it belongs to.
        Stage().BonusRate = 2.5f;  // the goal machine's cube
        const int coins = Player().Coin();
        const size_t shows = InterstitialShows();
        Publish(GlobalEventName::Clear);
        EXPECT_EQ(Player().Coin(), coins + 37) << "2.5 x 15, at once";
        EXPECT_FALSE(Clear()->gameObject().activeSelf()) << "no clear panel";
        const int frames = FramesToReload();
        ASSERT_GT(frames, 0);
        if (c.waitsForTheAd)
            EXPECT_GT(frames, 100) << "the load follows the interstitial";
        else
            EXPECT_LE(frames, 3) << "the load does not wait";
        // One more show only if the ad is on and its rate is above 0. The skin popup plays no part
        // in whether it is shown, only in whether the load waits for it.
        EXPECT_EQ(InterstitialShows(), shows + (c.ad && c.adRate > 0 ? 1 : 0));
        ASSERT_EQ(told_.size(), 1u);
        // The result told to listeners carries the amount after the bonus rate, the same 37 that
        // was paid, and it is told once.
        EXPECT_EQ(told_[0], (InGameResult{ResultType::Clear, 1, 37}));
        Frames(2);
        EXPECT_EQ(Player().CurrentStageNum(), 2);
        EXPECT_EQ(RaceState(), InGameState::Playing) << "the next stage starts by itself";
    }
}

TEST_F(AutoNextTest, ALossLoadsTheSameStageWithoutAPanelAfterItsInterstitialOrAtOnce) {
    // A loss has no skin switch, so the load waits exactly when the ad is on and the gate lets it
    // through. A declined ad loads as promptly as none.
    const struct {
        bool ad;
        float adRate;
        bool waitsForTheAd;
    } cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ad " << c.ad << ", rate " << c.adRate);
        ASSERT_TRUE(RunUntil([] { return !sdk::ads().fullScreenAdOnScreen(); }, 60 * 5));
        Info().LastFullScreenAdWatchedAt = 0;
        SetParameter(ParamKey::show_auto_lose_ad, c.ad);
        SetParameter(ParamKey::fullscreen_ad_rate, c.adRate);
        told_.clear();
        LoadInGame();
        // Taken before the loss, to show after the reload that the stage has not advanced as it
        // does after a clear.
        const int stage = Stage().NowStageDTO->Id;
        const int coins = Player().Coin();
        Publish(GlobalEventName::GameOver);
        EXPECT_FALSE(GameOver()->gameObject().activeSelf()) << "no game-over panel";
        const int frames = FramesToReload();
        ASSERT_GT(frames, 0);
        if (c.waitsForTheAd)
            EXPECT_GT(frames, 100);
        else
            EXPECT_LE(frames, 3);
        EXPECT_EQ(Player().Coin(), coins) << "nothing paid";
        ASSERT_EQ(told_.size(), 1u);
        EXPECT_EQ(told_[0], (InGameResult{ResultType::GameOver, 1, 0}));
        Frames(2);
        EXPECT_EQ(Stage().NowStageDTO->Id, stage);
    }
}

TEST_F(AutoNextTest, ReturningHomeFromTheRaceMakesTheHomePanelWaitOnce) {
    LoadInGame();
    ASSERT_EQ(RaceState(), InGameState::Playing);
    auto before = Presenter();
    Tap(Home()->_homeReturnBtn);
    ASSERT_TRUE(WaitForReload(before, 5));
    // The three home rules are off here, so it is the return flag alone that makes the panel wait.
    EXPECT_TRUE(HomeWaits());
    EXPECT_FALSE(Stage().ReturnHomeFromInGame);

    Tap(Home()->_startBtn);
    ASSERT_EQ(RaceState(), InGameState::Playing);
    // Taken afresh, because the first handle belongs to a scene that is already gone and would
    // make any presenter look like a reload.
    before = Presenter();
    Publish(GlobalEventName::Clear);
    ASSERT_TRUE(WaitForReload(before, 60 * 5));
    EXPECT_EQ(RaceState(), InGameState::Playing) << "once: the next scene starts by itself";
}

}  // namespace
