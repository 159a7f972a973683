// The home panel in the "InGame" scene: Start and its start interstitial, the boost start and
// its rewarded ad as one start with Start, the buttons a pending ad turns off, the return-home
// button, the name field, the skin badge and the settings and skin buttons.
#include <gtest/gtest.h>

#include <string>

#include "InGameFixture.h"
#include "engine/core/Scene.h"
#include "engine/ui/widgets/InputField.h"
#include "game/base/constants/GlobalEventName.h"
#include "game/base/constants/ParamKey.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/view/CharacterView.h"
#include "game/race/view/NameCanvas.h"
#include "game/services/progress/SkinService.h"

namespace {

using namespace ingame_test;

// Drives the home panel by tapping its buttons in a loaded scene and reading back the race state,
// the stage service's flags and the recorded ad and analytics calls. The usual order is to change
// master data, parameters or flags first, then load the scene, then tap, since the load comes
// after the values it is tested with. An ad keeps the race in Ready until it ends, so those tests
// poll for Playing, while a start without an ad is checked right after the tap's own frame. The ad
// and event counters run over the whole test, so a looping test compares them with a count taken
// beforehand.
class HomePanelTest : public InGameTest {
protected:
    // Dereferences the presenter and its model without a check, so it belongs after LoadInGame. A
    // reload builds new runners, so fetch it again instead of keeping the reference.
    static CharacterModel& PlayerRunner() { return *CharacterManager::I()->GetPlayerPresenter()->Model; }
    static engine::Ref<engine::Button> BoostButton() { return Home()->_rewardBtn->_rewardBtn; }
    static size_t RewardedShows() { return Calls("ads.showRewarded").size(); }
    static size_t InterstitialShows() { return Calls("ads.showInterstitial").size(); }
    // Walks the recorded analytics calls and counts those whose "id" argument equals the given
    // one; a call without an id reads as an empty string and does not match a real id.
    static int DesignEvents(const std::string& id) {
        int n = 0;
        for (const auto& c : Calls("gameAnalytics.newDesignEvent"))
            if (c.args.value("id", "") == id) ++n;
        return n;
    }
    // The rewarded ad on its way ends (the sim's 2-s display, then its events).
    bool RunUntilRewardEnds() {
        // A home panel that has gone also counts as ended, which keeps the predicate from reading
        // through an empty reference. The limit of 300 frames is 5 s at 60 frames a second, well
        // above the 2-s display.
        return RunUntil([] { return !Home() || !Home()->_rewardBtn->IsRewardPending(); }, 60 * 5);
    }
};

TEST_F(HomePanelTest, StartInterstitialFollowsTheOrderAndTheFirstStageOfTheLaunch) {
    // The two order flags differ in each row, so the result shows which one was read:
    // IsShowStartAds on the first stage after launch, IsShowStartAdsOnHome on later ones. Row one
    // has first stage true and flags 0 and 1, so the 0 decides and no ad comes.
    const struct {
        bool firstStage;
        int showStartAds, showStartAdsOnHome;
        bool interstitial;
    } cases[] = {
        {true, 0, 1, false},
        {true, 1, 0, true},
        {false, 0, 1, true},
        {false, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.firstStage << ", start ads " << c.showStartAds
                                        << ", on home " << c.showStartAdsOnHome);
        // The order and the launch flag are written before the load. Start clears
        // IsFirstStageAfterLaunch, so each row has to set it again.
        Db().Game.StageOrder.Cache.front().IsShowStartAds = c.showStartAds;
        Db().Game.StageOrder.Cache.front().IsShowStartAdsOnHome = c.showStartAdsOnHome;
        Stage().IsFirstStageAfterLaunch = c.firstStage;
        Info().LastFullScreenAdWatchedAt = 0;  // the gate's interval does not decide here
        LoadInGame();
        // Counted after the load and before the tap, so shows from earlier rows, or from the load
        // itself, are not put down to this Start.
        const size_t shows = InterstitialShows();
        const int startEvents = DesignEvents("Inter:StartGame");
        Tap(Home()->_startBtn);
        if (!c.interstitial) {
            EXPECT_EQ(RaceState(), InGameState::Playing) << "at once";
            EXPECT_EQ(InterstitialShows(), shows);
            EXPECT_FALSE(Stage().IsFirstStageAfterLaunch);
            continue;
        }
        EXPECT_EQ(RaceState(), InGameState::Ready) << "the race waits for the ad";
        EXPECT_TRUE(Home()->IsStarted()) << "Start is committed";
        // The ad's end is what starts the race, so Playing is polled for up to 300 frames; the
        // launch flag is checked after that.
        ASSERT_TRUE(RunUntil([] { return RaceState() == InGameState::Playing; }, 60 * 5));
        EXPECT_FALSE(Stage().IsFirstStageAfterLaunch);
        EXPECT_EQ(InterstitialShows(), shows + 1);
        EXPECT_EQ(DesignEvents("Inter:StartGame"), startEvents + 1);
        // Both event ids are measured against the same starting count, which holds because each
        // shown start ad logs one of each. In the third row both stand at 1 from the second row
        // and must reach 2.
        EXPECT_EQ(DesignEvents("InGameInter:0001"), startEvents + 1);
    }
}

TEST_F(HomePanelTest, AStartInterstitialTheGateDeclinesStartsAtOnceWithoutItsEvents) {
    Db().Game.StageOrder.Cache.front().IsShowStartAds = 1;
    // The order asks for a start ad, but a rate of 0 makes the gate decline it. Start must then go
    // straight on to the race, and no start event may be logged for an ad that was not shown.
    SetParameter(ParamKey::fullscreen_ad_rate, 0);
    LoadInGame();
    Tap(Home()->_startBtn);
    EXPECT_EQ(RaceState(), InGameState::Playing);
    EXPECT_EQ(DesignEvents("Inter:StartGame"), 0);
}

TEST_F(HomePanelTest, StartWhileAnotherInterstitialIsOnItsWayStartsAtOnce) {
    Db().Game.StageOrder.Cache.front().IsShowStartAds = 1;
    LoadInGame();
    // Puts one interstitial on its way with empty callbacks. The count is taken after this call,
    // so an unchanged count below means that Start added no show of its own.
    Service::Ad()->ShowFullScreenAd({}, {}, {});  // the home's own automatic interstitial, say
    const size_t shows = InterstitialShows();
    Tap(Home()->_startBtn);
    EXPECT_EQ(RaceState(), InGameState::Playing) << "the second request fails at once and its failure starts";
    EXPECT_EQ(InterstitialShows(), shows);
}

TEST_F(HomePanelTest, ACompletedBoostAdStartsWithItsBlocksAndOnlyThatStageIsBoosted) {
    LoadInGame();
    EXPECT_EQ(Home()->_rewardBtn->_boostText->text(), "+30 size");
    EXPECT_TRUE(Home()->_rewardBtn->_activeImageTrn->gameObject().activeSelf()) << "an ad is ready";
    // The tap requests the ad but gives nothing yet: the race stays Ready until the reward
    // arrives, and that same reward then both boosts and starts it, without a tap on Start.
    Tap(BoostButton());
    EXPECT_EQ(RewardedShows(), 1u);
    EXPECT_EQ(RaceState(), InGameState::Ready) << "nothing before the ad's reward";
    ASSERT_TRUE(RunUntil([] { return RaceState() == InGameState::Playing; }, 60 * 5));
    // One frame of the running race passes before the runner's blocks are read. The 30 matches the
    // "+30 size" on the button, and IsBoostStart is already cleared by then.
    Frames(1);
    EXPECT_EQ(PlayerRunner().BlockCount.value(), 30);
    EXPECT_FALSE(Stage().IsBoostStart) << "the race took the boost";
    EXPECT_FALSE(Stage().IsFirstStageAfterLaunch);
    EXPECT_FALSE(Stage().IsSessionRewardCountStart) << "the boost starts no session-reward countdown";
    EXPECT_FALSE(Home()->gameObject().activeSelf());
    EXPECT_EQ(Home()->_inGameStageText->text(), "STAGE1");
    EXPECT_EQ(DesignEvents("Reward:BoostStart"), 1);
    Tap(BoostButton());
    EXPECT_EQ(RewardedShows(), 1u) << "the boost is spent";

    // Publishes the clear message directly instead of racing to the goal, so the test reaches the
    // clear panel without a driver.
    Publish(GlobalEventName::Clear);
    ASSERT_TRUE(RunUntil([] { return Clear()->gameObject().activeSelf(); }));
    // Taken before the tap, because the tap runs a frame of its own. WaitForReload waits for this
    // reference to go empty, and one fetched after the tap could already be the new presenter.
    auto before = Presenter();
    Tap(Clear()->_nextBtn);
    ASSERT_TRUE(WaitForReload(before));
    // This start is not the first after launch. The assertion right after the tap needs a start
    // without an interstitial, so the order's home flag for this stage matters here.
    Tap(Home()->_startBtn);
    ASSERT_EQ(RaceState(), InGameState::Playing);
    Frames(1);
    EXPECT_EQ(PlayerRunner().BlockCount.value(), 0) << "the next stage is not boosted";
}

TEST_F(HomePanelTest, StartTurnsTheBoostOffAndABoostAdEndingAfterTheRaceBeganGivesNoBoost) {
    LoadInGame();
    Tap(Home()->_startBtn);
    ASSERT_EQ(RaceState(), InGameState::Playing);
    Tap(BoostButton());
    EXPECT_EQ(RewardedShows(), 0u) << "Start was the start";

    // A boost ad on its way while the race starts by another way (the debug menu, say).
    LoadInGame();
    Tap(BoostButton());
    ASSERT_TRUE(Home()->_rewardBtn->IsRewardPending());
    // Sets the race state without the Start button, so the race begins while the boost ad is still
    // pending. The reward then arrives in a state where it must no longer count.
    InGameManager::I()->SetInGameState(InGameState::Playing);
    ASSERT_TRUE(RunUntilRewardEnds());
    // Two more frames give a late boost time to reach the runner; without them a wrongly given one
    // could go unseen.
    Frames(2);
    EXPECT_FALSE(Stage().IsBoostStart);
    EXPECT_EQ(PlayerRunner().BlockCount.value(), 0);
}

TEST_F(HomePanelTest, WhileTheBoostAdIsOnItsWayTheOtherButtonsTakeNoTapAndAFailedAdLeavesThemUsable) {
    // Registers an empty skin scene. Without one a tap on the skin button opens nothing anyway,
    // and the check that the scene is not loaded would prove nothing about the pending ad.
    engine::SceneRegistry::add(std::string(GlobalSceneName::Skin), [](engine::Scene&) {});
    LoadInGame();
    // Has to come before the tap that shows the ad. It answers one show; the second boost tap
    // further down gets the normal reward and starts the race.
    NextShow(sdk::AdShowResult::ClosedEarly);
    Tap(BoostButton());
    ASSERT_TRUE(Home()->_rewardBtn->IsRewardPending());
    Tap(Home()->_startBtn);
    Tap(Home()->_settingBtn);
    Tap(Home()->_skinBtn);
    // The boost button is blocked by its own pending ad as well: four taps follow the first, and
    // the show count still stands at 1.
    Tap(BoostButton());
    EXPECT_EQ(RaceState(), InGameState::Ready);
    EXPECT_EQ(QFPopupManager::I()->PopupCount(), 0) << "no settings popup";
    EXPECT_FALSE(engine::Scenes::isLoaded(GlobalSceneName::Skin));
    EXPECT_TRUE(Home()->gameObject().activeSelf());
    EXPECT_EQ(RewardedShows(), 1u);

    // After the ad closes without a reward the panel is back where it was: race Ready, panel
    // visible, and a new boost tap makes the second show.
    ASSERT_TRUE(RunUntilRewardEnds());
    EXPECT_EQ(RaceState(), InGameState::Ready) << "a closed ad starts nothing";
    EXPECT_TRUE(Home()->gameObject().activeSelf());
    Tap(BoostButton());
    EXPECT_EQ(RewardedShows(), 2u) << "the boost can be tried again";
    ASSERT_TRUE(RunUntil([] { return RaceState() == InGameState::Playing; }, 60 * 5));
}

TEST_F(HomePanelTest, ReturnHomeTakesTapsOnlyWhileTheRaceIsPlaying) {
    LoadInGame();
    Tap(Home()->_startBtn);
    for (InGameState state : {InGameState::GoalGimmick, InGameState::Win}) {
        SCOPED_TRACE(ToString(state));
        auto presenter = Presenter();
        // Writes the observable state itself, so the button sees GoalGimmick or Win without a race
        // having got there. It is set back to Playing at the end of each pass for the next one and
        // for the tap that must work.
        InGameManager::I()->CurrentInGameState.set(state);
        Tap(Home()->_homeReturnBtn);
        Frames(2);
        EXPECT_EQ(Presenter(), presenter) << "the scene stays";
        EXPECT_FALSE(Stage().ReturnHomeFromInGame);
        InGameManager::I()->CurrentInGameState.set(InGameState::Playing);
    }
    const int stage = Stage().NowStageDTO->Id;
    auto before = Presenter();
    Tap(Home()->_homeReturnBtn);
    // The limit of 5 frames, instead of the usual 600, is the check itself: a reload that waited
    // for an ad or a panel would miss it.
    ASSERT_TRUE(WaitForReload(before, 5)) << "at once";
    EXPECT_TRUE(Stage().ReturnHomeFromInGame);
    EXPECT_EQ(RaceState(), InGameState::Ready);
    EXPECT_TRUE(Home()->gameObject().activeSelf());
    EXPECT_EQ(Stage().NowStageDTO->Id, stage) << "the same stage, not cleared";
    // The fixture's subscription collects each published result in told_, so an empty list shows
    // that going home reported neither a clear nor a game over.
    EXPECT_TRUE(told_.empty()) << "no result";
}

TEST_F(HomePanelTest, ATypedNameIsKeptToSixteenCharactersSavedAndShownOnTheRunnersLabel) {
    LoadInGame();
    EXPECT_EQ(Home()->_inputFieldNameText->text(), "Player");
    // "Speedy" and "Runner" with a space after each make 14 characters, so two more fit and the
    // name ends in "Nu".
    engine::ui::endEdit(Home()->_nameInputField, "Speedy Runner Number Nine");
    Frames(1);
    EXPECT_EQ(Player().PlayerName(), "Speedy Runner Nu");
    // A new DAO reads the table back from the database, so this checks what was saved and not the
    // value the running service holds.
    PlayerInfoDAO stored;
    ASSERT_TRUE(stored.Record2Cache());
    EXPECT_EQ(stored.Cache.front().PlayerName, "Speedy Runner Nu");
    // The kept 16 characters take 19 bytes in UTF-8, as Å, Ø and ö need two each. A cut at 16
    // bytes would already end at "Åsa-Lotta Ørns".
    engine::ui::endEdit(Home()->_nameInputField, "Åsa-Lotta Ørnsköldsvik");
    Frames(1);
    EXPECT_EQ(Player().PlayerName(), "Åsa-Lotta Ørnskö") << "counted in characters, not bytes";

    Tap(Home()->_startBtn);
    auto view = CharacterManager::I()->GetPlayerPresenter()->View();
    ASSERT_TRUE(view && view->_nameCanvas && view->_nameCanvas->_nameText);
    EXPECT_EQ(view->_nameCanvas->_nameText->text(), "Åsa-Lotta Ørnskö");
}

TEST_F(HomePanelTest, TheSkinBadgeShowsWhenASkinCanBeBought) {
    // Fixes the price at 100, so 50 coins are too few and exactly 100 are enough.
    SetParameter(ParamKey::get_skin_coin, 100);
    // The row that owns all skins must stay last: the skins it creates remain for the rest of the
    // test and would keep the badge off in a later row.
    const struct {
        int coins;
        bool ownAll;
        bool badge;
    } cases[] = {{50, false, false}, {100, false, true}, {100, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins, all owned " << c.ownAll);
        Info().Coin = c.coins;
        if (c.ownAll)
            for (const auto& skin : Service::Skin()->GetSkinTypeList(SkinType::Normal))
                Service::Skin()->CreatePlayerSkin(skin.Id);
        LoadInGame();
        EXPECT_EQ(Home()->_notiIcon->activeSelf(), c.badge);
    }
}

TEST_F(HomePanelTest, SettingsCreatesItsPopupAndTheSkinButtonOpensTheSkinSceneOverTheRace) {
    LoadInGame();
    // Without a skin scene the panel stays.
    Tap(Home()->_skinBtn);
    EXPECT_TRUE(Home()->gameObject().activeSelf());

    Tap(Home()->_settingBtn);
    EXPECT_EQ(QFPopupManager::I()->PopupCount(), 1);

    // Counts how often the scene builder runs, so one tap must build the skin scene exactly once.
    int built = 0;
    engine::SceneRegistry::add(std::string(GlobalSceneName::Skin), [&built](engine::Scene&) { ++built; });
    // Removes the settings popup opened above, so the tap on the skin button meets the bare panel
    // again.
    QFPopupManager::I()->RemoveAll();
    Tap(Home()->_skinBtn);
    Frames(1);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(engine::Scenes::isLoaded(GlobalSceneName::Skin));
    EXPECT_TRUE(engine::Scenes::isLoaded(GlobalSceneName::InGame)) << "additively";
    EXPECT_FALSE(Home()->gameObject().activeSelf());
    EXPECT_EQ(RaceState(), InGameState::Ready);
}

TEST_F(HomePanelTest, TheBoostSpinnerTurnsUntilARewardedAdIsFirstReadyAndTheReadyLookStays) {
    // The ready ad is used up elsewhere and the next load comes back empty once.
    sdk::AdLoadStep empty;
    empty.fill = false;
    // The empty load step is queued before the ready ad is shown, so the reload that follows that
    // ad is the one that comes back without a fill.
    sdk::ads().script().load.push(empty, 1, ads_services_test::kRewardUnit);
    Service::Ad()->ShowRewardVideoAd({}, {}, {});
    ASSERT_TRUE(
        RunUntil([] { return !sdk::ads().fullScreenAdOnScreen() && !Service::Ad()->IsRewardReady(); }));
    // Half a second more, after which there must still be no ad: the scene has to load with none
    // ready for the spinner to show at all.
    Frames(30);
    ASSERT_FALSE(Service::Ad()->IsRewardReady());

    LoadInGame();
    auto boost = Home()->_rewardBtn;
    EXPECT_TRUE(boost->_loadingImageTrn->gameObject().activeSelf());
    EXPECT_FALSE(boost->_activeImageTrn->gameObject().activeSelf());
    // The angle already reached is the base, since the spinner has been turning since the load. 60
    // frames are one second, so five steps of 30 degrees take 150 off it.
    const float z = boost->_loadingRot.z;
    Frames(60);
    EXPECT_FLOAT_EQ(boost->_loadingRot.z, z - 150.0f) << "30 degrees five times a second";
    EXPECT_NEAR(boost->_loadingImageTrn->localEulerAngles().z, z - 150.0f, 1e-3f);

    ASSERT_TRUE(RunUntil([] { return Service::Ad()->IsRewardReady(); }, 60 * 5)) << "the retried load fills";
    Frames(1);
    EXPECT_FALSE(boost->_loadingImageTrn->gameObject().activeSelf());
    EXPECT_TRUE(boost->_activeImageTrn->gameObject().activeSelf());
    // Sampled once the ready look is up. In the next 30 frames a spinner still running would make
    // at least two steps of 30 degrees, so an equal value means it has stopped.
    const float stopped = boost->_loadingRot.z;
    Frames(30);
    EXPECT_FLOAT_EQ(boost->_loadingRot.z, stopped) << "the spinner stops";
    // Uses up the ad that ended the spinner. The button does not go back to the loading look,
    // although its ad is gone.
    Service::Ad()->ShowRewardVideoAd({}, {}, {});
    Frames(2);
    EXPECT_TRUE(boost->_activeImageTrn->gameObject().activeSelf())
        << "the ready look stays once the ad is used";
}

}  // namespace
