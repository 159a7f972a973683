// The in-game popup steps on a scene with the popup manager: the session reward's countdown and
// popup with the shipped parameters, the gift skin offer's first-gift rule, the review's time
// limit, and what a popup that cannot be opened or an ad that comes too late does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "game/framework/popup/PopupCatalog.h"
#include "game/framework/popup/TemplateClassRegistry.h"
#include "game/screens/reward/InGamePopupSteps.h"
#include "game/screens/reward/NormalSkinPopup.h"
#include "game/screens/reward/SessionRewardPopup.h"
#include "game/screens/reward/SessionRewardTimerPanel.h"
#include "game/screens/treasure/SelectBoxPopup.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/progress/SkinService.h"
#include "platform/sdk/review/Review.h"

namespace {

using platform::sdk::AdShowResult;

// Runs the popup steps of the in-game flow one at a time, with a bare object standing for the
// scene's view and the popup manager beside it. The steps and the coroutines started here are
// bound to that object's lifetime, so destroying it cuts them off as a scene change does. A test
// sets counters, parameters or the next ad's answer, starts a step, finds its popup under the
// manager's root, clicks, and waits for done_ to learn that the step ended. The session reward can
// also open by itself, once Bind has been called and the race state changes.
class PopupStepsTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // Made after the base set-up, and before the steps, which take its lifetime when they are
        // constructed.
        view_ = engine::GameObject::create("InGameView");
        steps_ = std::make_unique<InGamePopupSteps>(view_->lifetime());
    }
    void TearDown() override {
        // The steps go first, while the view and the popup manager they work on are still there.
        steps_.reset();
        ScreensFixture::TearDown();
    }

    // Runs a step as the flow does; `done` turns true when it ends.
    void Start(engine::Task<void> step) {
        // Cleared before the run starts, because a step with nothing to wait for ends inside this
        // call and sets the flag right away; several tests check done_ with no frame in between.
        done_ = false;
        auto run = Run(std::move(step), &done_);
        engine::task::start(std::move(run), view_->lifetime());
    }
    // Takes the step by value so that it lives as long as this coroutine does. The flag is set
    // after the step has run to its end, so a run cut off by the view's destruction leaves it
    // false.
    static engine::Task<void> Run(engine::Task<void> inner, bool* flag) {
        co_await std::move(inner);
        *flag = true;
    }
    // Looks through the direct children of the popup root. A popup already told to go can still
    // hang there until its destruction is carried out, so it is passed over; with no match the
    // result is an empty reference.
    template <class T>
    engine::Ref<T> OpenPopup() {
        for (auto& child : popups_->_root->gameObject().children())
            if (auto p = child->getComponent<T>(); p && !child->destroyRequested()) return p;
        return {};
    }
    std::string TimerText() {
        return popups_->_sessionRewardTimer.as<SessionRewardTimerPanel>()->_timer->text();
    }
    bool TimerShown() { return popups_->_sessionRewardTimer->gameObject().activeSelf(); }
    bool WalletShown() { return popups_->_wallet->gameObject().activeSelf(); }
    // The race start's part of the countdown.
    static void StartCountdown() {
        auto stage = Service::Stage();
        stage->IsSessionRewardCountStart = true;
        // The time comes from the same parameter the race start uses, so the test follows the
        // shipped interval of 180 s.
        stage->SessionRewardTimer = static_cast<float>(Service::Param()->GetParam("session_reward_interval"));
    }

    // Its lifetime bounds the steps and the runs. Destroying it is how the tests play the scene
    // going away.
    engine::Ref<engine::GameObject> view_;
    std::unique_ptr<InGamePopupSteps> steps_;
    bool done_ = false;
};

// With the shipped parameters: 180 s of race time, then "Unlock"; the popup at the next Ready;
// claim pays 200, the ad's choice 600; the wallet comes back after it and the skin screen's close
// action runs once.
TEST_F(PopupStepsTest, TheSessionRewardUnlocksAfterThreeMinutesAndOpensAtTheNextReady) {
    StartAds();
    // Claim goes first and the ad second. The reward opens once per launch, so the second pass
    // needs a new view and a fresh stage service.
    for (bool watchAd : {false, true}) {
        SCOPED_TRACE(watchAd ? "reward" : "claim");
        if (watchAd) {  // a new launch: a new view and a fresh run state
            engine::destroy(view_);
            // The destruction takes effect with a frame, so the old steps are cut off before the
            // new view exists.
            Frames(1);
            view_ = engine::GameObject::create("InGameView");
            *Service::Stage() = StageService();
        }
        // Replaces the steps from the set-up or the previous pass, so that Bind is called once on
        // steps tied to the current view.
        steps_ = std::make_unique<InGamePopupSteps>(view_->lifetime());
        steps_->Bind();
        popups_->ShowWallet();
        int closeActions = 0;
        // Set after the stage service was replaced, which would have wiped it. The counter shows
        // that the action runs exactly once per popup.
        Service::Stage()->SessionRewardCloseAction = [&] { ++closeActions; };
        race_->CurrentInGameState.set(InGameState::Playing);
        StartCountdown();
        Frames(1);
        EXPECT_TRUE(TimerShown());
        // One frame is off the 180 s, and the part of a second is cut away, so 179.98 s reads
        // "2:59". After 120 s more, 59.98 s reads "0:59".
        EXPECT_EQ(TimerText(), "2:59");
        Seconds(120);
        EXPECT_EQ(TimerText(), "0:59");
        // Frozen for an ad: the countdown stands still.
        engine::Time::setTimeScale(0.0);
        Seconds(30);
        engine::Time::setTimeScale(1.0);
        Frames(1);
        EXPECT_EQ(TimerText(), "0:59");
        // Takes the remaining 59 s and a fraction past zero. The reward is now only standing by;
        // the popup needs the change to Ready.
        Seconds(60);
        EXPECT_TRUE(Service::Stage()->SessionRewardStandBy);
        EXPECT_EQ(TimerText(), "Unlock") << "the completed look (show_auto_session_reward_timer_complete 1)";
        Seconds(5);
        EXPECT_FALSE(OpenPopup<SessionRewardPopup>()) << "not during the race";

        // Taken before the popup opens, as the base for the payment and for the total the popup
        // keeps on display.
        const int coins = Service::Player()->Coin();
        race_->CurrentInGameState.set(InGameState::Ready);
        Frames(1);
        auto popup = OpenPopup<SessionRewardPopup>();
        ASSERT_TRUE(popup);
        EXPECT_TRUE(Service::Stage()->IsShowSessionReward);
        EXPECT_FALSE(TimerShown());
        EXPECT_FALSE(WalletShown());
        EXPECT_EQ(popup->_claimCoin->text(), "200");
        // The multiplication sign is given as its two UTF-8 bytes. The 3 stands in a literal of
        // its own, because a hex escape would take a digit right behind it as part of itself.
        EXPECT_EQ(popup->_mult->text(),
                  "\xC3\x97"
                  "3");
        Seconds(0.5);
        Click(watchAd ? popup->RewardBtn : popup->ClaimBtn);
        const int paid = watchAd ? 600 : 200;
        // The limit of 300 frames leaves room for the ad in the second pass: 200 times 3 makes
        // 600.
        ASSERT_TRUE(RunUntil([&] { return Service::Player()->Coin() == coins + paid; }, 60 * 5));
        EXPECT_FALSE(popup->RewardBtn->gameObject().activeSelf());
        EXPECT_FALSE(popup->ClaimBtn->gameObject().activeSelf());
        // The service already holds the new total here, while the label still shows the old one;
        // the two agree again only after the coins have flown.
        EXPECT_EQ(popup->_coin->text(), engine::text::toString(static_cast<int64_t>(coins)))
            << "until the first coin lands";
        // The reference turns empty when the popup is destroyed, so this waits for its actual end
        // and not for a hidden state.
        ASSERT_TRUE(RunUntil([&] { return !popup; }, 60 * 3));
        EXPECT_EQ(Service::Player()->Coin(), coins + paid);
        EXPECT_FALSE(Service::Stage()->SessionRewardStandBy);
        EXPECT_TRUE(WalletShown());
        EXPECT_EQ(closeActions, 1);
        // Once opened, nothing of it happens again in this launch.
        Seconds(2);
        EXPECT_FALSE(OpenPopup<SessionRewardPopup>());
        EXPECT_EQ(popups_->PopupCount(), 0);
    }
}

TEST_F(PopupStepsTest, WithoutTheCompletedLookTheCountdownHidesWhenItRunsOut) {
    SetParameter("show_auto_session_reward_timer_complete", 0);
    steps_->Bind();
    race_->CurrentInGameState.set(InGameState::Playing);
    Service::Stage()->IsSessionRewardCountStart = true;
    // Starts the countdown by hand at 2 s instead of the shipped interval. After 2.1 s more the
    // reward stands by as usual, but the timer goes away instead of showing "Unlock".
    Service::Stage()->SessionRewardTimer = 2.0f;
    Frames(2);
    EXPECT_TRUE(TimerShown());
    Seconds(2.1);
    EXPECT_TRUE(Service::Stage()->SessionRewardStandBy);
    EXPECT_FALSE(TimerShown());
}

TEST_F(PopupStepsTest, WhileTheRewardAdIsPendingClaimTakesNoTapAndAFailedAdLeavesBothButtons) {
    StartAds();
    // Starts the step directly, without the countdown. The argument decides about the wallet
    // afterwards: with false it stays hidden when the popup has closed.
    Start(steps_->ShowSessionRewardPopup(false));
    auto popup = OpenPopup<SessionRewardPopup>();
    ASSERT_TRUE(popup);
    Seconds(0.5);
    const int coins = Service::Player()->Coin();
    // Queued before the click, since it answers the next rewarded show. The show after that pays
    // normally.
    NextRewarded(AdShowResult::ClosedEarly);
    Click(popup->RewardBtn);
    Click(popup->ClaimBtn);
    EXPECT_FALSE(popup->ClaimBtn->isInteractable());
    // Claim becoming usable again marks the end of the failed ad. The step is still waiting then,
    // as its popup has not closed.
    ASSERT_TRUE(RunUntil([&] { return popup->ClaimBtn->isInteractable(); }, 60 * 5));
    EXPECT_EQ(Service::Player()->Coin(), coins) << "no reward, and the tap on Claim was not taken";
    EXPECT_TRUE(popup->RewardBtn->gameObject().activeSelf());
    EXPECT_FALSE(done_);
    // The reward button works again, once.
    Click(popup->RewardBtn);
    // The second click must not count: the total rises by 600 once, not by 1200.
    Click(popup->RewardBtn);
    ASSERT_TRUE(RunUntil([&] { return done_; }, 60 * 8));
    EXPECT_EQ(Service::Player()->Coin(), coins + 600);
    EXPECT_FALSE(WalletShown()) << "no wallet after the popup of a result sequence";
}

TEST_F(PopupStepsTest, AStepWhosePopupCannotBeOpenedEndsAtOnce) {
    // With the class registrations of both popups gone their templates cannot be opened, which
    // leads each step down its failure path.
    TemplateClassRegistry::Clear(PopupCatalog::ResourcePathOf(Popup::SessionRewardPopup));
    TemplateClassRegistry::Clear(PopupCatalog::ResourcePathOf(Popup::NormalSkinPopup));
    popups_->ShowWallet();
    Start(steps_->ShowSessionRewardPopup(true));
    // No frame has run since the step started, so it must have ended within the call, with the
    // wallet and the input block as they were before.
    EXPECT_TRUE(done_);
    EXPECT_TRUE(WalletShown());
    EXPECT_EQ(popups_->PopupCount(), 0);
    EXPECT_FALSE(popups_->_inputBlockPanel->activeSelf()) << "input is not left blocked";

    // Gives the offer a point to work with, because a counter of 0 ends the step before any popup
    // is tried.
    Service::Player()->AddToPlayerNormalSkinParamCount(1);
    const int appeal = Info().SkinAppealCount;
    Start(steps_->ShowNormalSkinPopup());
    EXPECT_TRUE(done_);
    EXPECT_EQ(Info().SkinAppealCount, appeal) << "an offer never shown is not a declined one";
    Frames(1);
    EXPECT_FALSE(popups_->_inputBlockPanel->activeSelf());
}

// The gift offer over nine clears of one gift point each, with "show_normal_skin_popup_by_gift_param"
// a and the first-gift flag: the clears that offer, and the counter after each clear's step.
TEST_F(PopupStepsTest, TheGiftOfferFollowsTheFirstGiftRule) {
    struct Case {
        int a;
        bool firstGift;
        std::vector<int> offers;    // clears (1-based) that open the popup
        std::vector<int> counters;  // the counter after each clear's step
    };
    // With a = 3 the counter goes 1, 2, 3 and falls back to 0, and the clear that reaches 3
    // offers. With the first-gift flag the offer moves to a counter of 1, so clears 1, 4 and 7
    // offer, while the reset still comes at 3. With a = 0 nothing is offered and the counter just
    // grows.
    const std::vector<Case> cases = {
        {3, false, {3, 6, 9}, {1, 2, 0, 1, 2, 0, 1, 2, 0}},
        {3, true, {1, 4, 7}, {1, 2, 0, 1, 2, 0, 1, 2, 0}},
        {1, true, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0, false, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.a << (c.firstGift ? ", first gift" : ""));
        SetParameter("show_normal_skin_popup_by_gift_param", static_cast<float>(c.a));
        SetParameter("show_first_normal_skin_popup", c.firstGift ? 1.0f : 0.0f);
        // The counter is carried over between cases otherwise, and the last one of a case would
        // shift the offers of the next.
        Info().PlayerNormalSkinParamCount = 0;
        std::vector<int> offers, counters;
        for (int clear = 1; clear <= 9; ++clear) {
            Service::Player()->AddToPlayerNormalSkinParamCount(1);
            Start(steps_->ShowNormalSkinPopup());
            // The popup is there as soon as Start returns. It has to be closed here, or the step
            // would stay open and the next clear would find the old popup.
            if (auto popup = OpenPopup<NormalSkinPopup>()) {
                offers.push_back(clear);
                EXPECT_FALSE(done_) << "the step waits for the popup";
                Click(popup->CloseBtn);
                ASSERT_TRUE(RunUntil([&] { return done_; }, 60));
            }
            EXPECT_TRUE(done_);
            counters.push_back(Service::Player()->PlayerNormalSkinParamCount());
        }
        EXPECT_EQ(offers, c.offers);
        EXPECT_EQ(counters, c.counters);
    }
    // A counter of 0 offers nothing and changes nothing.
    Info().PlayerNormalSkinParamCount = 0;
    Start(steps_->ShowNormalSkinPopup());
    EXPECT_TRUE(done_);
    EXPECT_FALSE(OpenPopup<NormalSkinPopup>());
}

TEST_F(PopupStepsTest, TakingTheGiftGrantsAndEquipsItAfterItsAdWhileCloseWaits) {
    StartAds();
    SetParameter("show_normal_skin_popup_by_gift_param", 1);
    Service::Player()->AddToPlayerNormalSkinParamCount(1);
    // Asks for the gift before the step does. The checks on its id need the popup to pick the same
    // skin, so the pick must not change while nothing has been granted.
    const std::optional<SkinDTO> offered = Service::Skin()->GetGachaSkin(SkinType::Normal);
    ASSERT_TRUE(offered);
    const int appeal = Info().SkinAppealCount;
    Start(steps_->ShowNormalSkinPopup());
    auto popup = OpenPopup<NormalSkinPopup>();
    ASSERT_TRUE(popup);
    // Opening the offer counts as one appeal; taking the gift sets the count back, so it ends
    // where it began.
    EXPECT_EQ(Info().SkinAppealCount, appeal + 1);
    Seconds(0.5);

    // A closed ad: nothing granted, both buttons usable again.
    NextRewarded(AdShowResult::ClosedEarly);
    Click(popup->GetBtn);
    EXPECT_FALSE(popup->CloseBtn->isInteractable()) << "close waits for the ad";
    // Close becomes usable when the failed ad is over, and the skin must still be locked at that
    // point.
    ASSERT_TRUE(RunUntil([&] { return popup->CloseBtn->isInteractable(); }, 60 * 5));
    EXPECT_FALSE(Service::Skin()->IsPlayerUnlock(offered->Id));

    Click(popup->GetBtn);
    // The grant comes with the ad's reward, before the popup has closed: the skin is equipped and
    // both buttons are hidden while the step still runs.
    ASSERT_TRUE(RunUntil([&] { return Service::Skin()->IsPlayerUnlock(offered->Id); }, 60 * 5));
    EXPECT_EQ(Service::Player()->PlayerSkinId(), offered->Id);
    EXPECT_EQ(Info().SkinAppealCount, appeal);
    EXPECT_FALSE(popup->GetBtn->gameObject().activeSelf());
    EXPECT_FALSE(popup->CloseBtn->gameObject().activeSelf());
    EXPECT_FALSE(done_) << "the kick plays first";
    ASSERT_TRUE(RunUntil([&] { return done_; }, 60 * 3));
}

TEST_F(PopupStepsTest, AnAdResultAfterTheSceneWasReplacedTouchesNothing) {
    StartAds();
    SetParameter("show_normal_skin_popup_by_gift_param", 1);
    Service::Player()->AddToPlayerNormalSkinParamCount(1);
    const std::optional<SkinDTO> offered = Service::Skin()->GetGachaSkin(SkinType::Normal);
    Start(steps_->ShowNormalSkinPopup());
    auto popup = OpenPopup<NormalSkinPopup>();
    ASSERT_TRUE(popup);
    Seconds(0.5);
    Click(popup->GetBtn);
    // The scene goes while the ad plays: the view, the popup manager and its popups with it.
    engine::destroy(view_);
    engine::destroy(popups_->gameObject().ref());
    Frames(1);
    Seconds(4);
    // Shows that the reward really came in. Without this check the locked skin below could simply
    // mean that the ad had not finished.
    EXPECT_GE(platform::sdk::recorder().count("ads.rewarded.receivedReward"), 1u);
    EXPECT_FALSE(Service::Skin()->IsPlayerUnlock(offered->Id));
    // The run was bound to the destroyed view, so it is cut off and does not reach the line that
    // sets the flag.
    EXPECT_FALSE(done_);
}

TEST_F(PopupStepsTest, TheReviewIsAskedOnceAndWaitsForTheStoreAtMostTenSeconds) {
    Info().EnableReview = true;
    Info().IsFirstReview = true;
    Info().ClearCountForReview = 5;
    platform::sdk::ReviewStep never;
    // The store's answer is set to take forever, so the step can end only through its own time
    // limit.
    never.latency = platform::sdk::Latency::forever();
    platform::sdk::review().script().request.push(never);
    Start(steps_->ShowReviewPopup());
    // Both flags are cleared before the store has answered, so a review that gets no answer still
    // counts as asked.
    EXPECT_FALSE(Info().EnableReview);
    EXPECT_FALSE(Info().IsFirstReview);
    // 9.9 s is just inside the limit and 0.2 s more makes 10.1 s, just past it, which pins the
    // limit at about ten seconds.
    Seconds(9.9);
    EXPECT_FALSE(done_);
    Seconds(0.2);
    EXPECT_TRUE(done_) << "the flow goes on without the store's answer";
    // No longer due: the next clear's step ends at once.
    Start(steps_->ShowReviewPopup());
    EXPECT_TRUE(done_);
    EXPECT_EQ(platform::sdk::recorder().count("review.requestReviewFlow"), 1u);
}

TEST_F(PopupStepsTest, TheTreasureOfferNeedsThreeKeysAndTakesThem) {
    Info().Key = 2;
    // Called directly instead of through Start, as there is no end to wait for. Two keys are one
    // short, so nothing opens.
    steps_->ShowTreasurePopup();
    EXPECT_FALSE(OpenPopup<SelectBoxPopup>());
    Info().Key = 3;
    steps_->ShowTreasurePopup();
    auto popup = OpenPopup<SelectBoxPopup>();
    ASSERT_TRUE(popup);
    // The three keys are spent when the popup opens, before a box is chosen.
    EXPECT_EQ(Service::Player()->Key(), 0);
    EXPECT_TRUE(std::any_of(popup->_boxCells.begin(), popup->_boxCells.end(), [](auto& c) {
        return c->IsSkinBox();
    })) << "an unowned skin is in one box";
}

}  // namespace
