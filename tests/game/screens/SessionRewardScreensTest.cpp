// The session reward's countdown overlay, its explanation popup, the reward popup with its coin
// burst, and the key counter, as a player sees them on the popup canvas.
#include <gtest/gtest.h>

#include <string>

#include "ScreensFixture.h"
#include "game/framework/popup/overlay/KeyPanel.h"
#include "game/screens/reward/SessionRewardExplainPopup.h"
#include "game/screens/reward/SessionRewardPopup.h"
#include "game/screens/reward/SessionRewardTimerPanel.h"

namespace {

// Works on the popup manager that the base fixture instantiates. Tests drive the overlay through
// the manager's own calls and taps, then look for the outcome on the canvas, so the wiring between
// manager, overlay and popup is tested too.
class SessionRewardScreensTest : public ScreensFixture {
protected:
    // The slot is cast to the screen's class and comes back empty if it holds something else,
    // which is why the first test asserts it.
    engine::Ref<SessionRewardTimerPanel> Overlay() {
        return popups_->_sessionRewardTimer.as<SessionRewardTimerPanel>();
    }
    std::string TimerText() {
        // Looked up by its path in the hierarchy, so a renamed object fails the comparison with a
        // readable placeholder instead of a null access.
        auto text =
            engine::ui::find<engine::Text>("QFPopupManager(Clone)/SessionRewardTimerPanel/TimerBtn/Timer");
        return text ? text->text() : "<no Timer text>";
    }
    // The explanation popup open on the canvas, if any.
    engine::Ref<SessionRewardExplainPopup> OpenExplanation() {
        auto root = popups_->_root;
        // A closed popup can remain a child until its destruction is carried out, so one already
        // marked for it does not count as open.
        for (auto& child : root->gameObject().children())
            if (auto p = child->getComponent<SessionRewardExplainPopup>(); p && !child->destroyRequested())
                return p;
        return {};
    }
    void ShowOverlay() {
        popups_->ShowSessionRewardTimer();
        app_->step();  // the tap listener comes with the overlay's first active frame
    }
};

TEST_F(SessionRewardScreensTest, TheCountdownReadsMinutesAndTwoDigitSecondsWithHoursDropped) {
    ASSERT_TRUE(Overlay()) << "the popup manager's countdown slot has the screens' class";
    struct Case {
        float seconds;
        const char* shown;
    };
    // Fractions are cut off, not rounded: 59.99 stays 0:59 instead of turning into 1:00. 3725
    // seconds are 1 hour, 2 minutes and 5 seconds, and without the hour they read 2:05.
    for (const Case& c :
         {Case{59.99f, "0:59"}, Case{0.0f, "0:00"}, Case{3600.0f, "0:00"}, Case{3725.0f, "2:05"},
          Case{247.9f, "4:07"}, Case{180.0f, "3:00"}, Case{9.5f, "0:09"}}) {
        popups_->SetSessionTimerText(c.seconds);
        EXPECT_EQ(TimerText(), c.shown) << c.seconds << " s";
    }
    popups_->SetSessionTimerComplete();
    EXPECT_EQ(TimerText(), "Unlock");
}

TEST_F(SessionRewardScreensTest, ATapOnTheCountdownExplainsOnlyWhileTheRaceIsReadyOrPlaying) {
    ShowOverlay();
    struct Case {
        InGameState state;
        bool opens;
    };
    for (const Case& c :
         {Case{InGameState::Ready, true}, Case{InGameState::Playing, true}, Case{InGameState::Win, false},
          Case{InGameState::Lose, false}, Case{InGameState::GoalGimmick, false}}) {
        race_->CurrentInGameState.set(c.state);
        Click(Overlay()->_timerBtn);
        EXPECT_EQ(static_cast<bool>(OpenExplanation()), c.opens) << static_cast<int>(c.state);
        EXPECT_EQ(popups_->PopupCount(), c.opens ? 1 : 0);
        // Called even when nothing opened, so hiding must cope with having no popup. The half
        // second lets an open one finish closing, which the next case's count relies on.
        popups_->HideSessionRewardExplain();
        Seconds(0.5);
        EXPECT_FALSE(OpenExplanation()) << "closed by the race's end, the goal or the reward popup";
    }
}

TEST_F(SessionRewardScreensTest, TheExplanationSaysWhetherTheRewardIsStillComingOrReady) {
    ShowOverlay();
    struct Case {
        float timer;
        bool before;
    };
    // The switch lies strictly below zero: at exactly 0 the reward still counts as coming.
    for (const Case& c : {Case{120.0f, true}, Case{0.0f, true}, Case{-0.01f, false}}) {
        // Set before the tap, since the popup picks its text from the timer when it opens.
        Service::Stage()->SessionRewardTimer = c.timer;
        Click(Overlay()->_timerBtn);
        auto popup = OpenExplanation();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->_beforText->activeSelf(), c.before) << c.timer;
        EXPECT_EQ(popup->_aftorText->activeSelf(), !c.before) << c.timer;
        // Its OK button closes it; the overlay forgets it, so a later hide closes nothing else.
        Click(popup->HideBtn);
        EXPECT_FALSE(Overlay()->_explainHideAction);
        Seconds(0.5);
        EXPECT_FALSE(OpenExplanation());
        EXPECT_EQ(popups_->PopupCount(), 0);
    }
}

TEST_F(SessionRewardScreensTest, TheRewardPopupShowsItsAmountsAndTheBalanceMovesWhenTheFirstCoinLands) {
    auto popup = Open<SessionRewardPopup>(Popup::SessionRewardPopup);
    ASSERT_TRUE(popup);
    popup->Init(150, 200, 3);
    popup->Show();
    EXPECT_EQ(popup->_coin->text(), "150");
    EXPECT_EQ(popup->_claimCoin->text(), "200");
    // The literal is split because a hex escape takes in every hex digit that follows; written
    // together, the 3 would become part of the escape.
    EXPECT_EQ(popup->_mult->text(),
              "\xC3\x97"
              "3");
    ASSERT_TRUE(popup->_moneyEffect);

    bool done = false;
    // The animation runs as a task tied to the popup's lifetime. Its argument is the final
    // balance, 150 + 200 = 350, not the amount to add.
    engine::task::start(popup->ShowAnimation(350, [&] { done = true; }), popup->lifetime());
    Frames(2);
    EXPECT_EQ(popup->_moneyEffect->ActiveCount(), SessionRewardPopup::BurstCount);
    // With the 2 frames before, this makes 86 frames, about 1.43 s. The 12 that follow bring it to
    // 98, so the first landing must fall between 1.43 s and 1.63 s.
    Seconds(1.4);
    EXPECT_EQ(popup->_coin->text(), "150") << "the balance waits for the first coin";
    EXPECT_FALSE(done);
    Seconds(0.2);
    EXPECT_EQ(popup->_coin->text(), "350");
    EXPECT_TRUE(done);
    Frames(2);
    EXPECT_EQ(popup->_moneyEffect->ActiveCount(), 0) << "every coin has landed and gone";
}

TEST_F(SessionRewardScreensTest, TheCoinsFlyFromTheClaimAmountToTheBalanceIcon) {
    auto popup = Open<SessionRewardPopup>(Popup::SessionRewardPopup);
    ASSERT_TRUE(popup);
    popup->Init(0, 200, 3);
    Seconds(0.5);
    auto effect = popup->_moneyEffect;
    engine::Ref<engine::GameObject> coin;
    engine::Vec3 landedAt{0, 0, 0};
    // The callback reads the coin through a reference that is filled only on the next line. That
    // works because the landing comes many frames later. The position is stored at that moment, as
    // the coin is gone by the time of the checks.
    effect->PlayEffect([&] { landedAt = coin->transform().position(); });
    // The newest child is the coin just launched.
    coin = effect->gameObject().children().back();
    Frames(1);
    const engine::Vec3 start = effect->_startUIPos->position();
    EXPECT_LT(glm::length(coin->transform().position() - start), 40.0f) << "starts at the claim amount";
    Seconds(0.5);
    EXPECT_GT(glm::length(coin->transform().position() - start), 1.0f) << "thrown aside first";
    Seconds(1.1);
    EXPECT_LT(glm::length(landedAt - effect->_endUIPos->position()), 0.5f) << "lands on the balance icon";
    EXPECT_FALSE(coin) << "and goes";
}

TEST_F(SessionRewardScreensTest, TheKeyCounterShowsAtMostThreeKeys) {
    struct Case {
        int keys;
        int shown;
    };
    // Counts outside 0 to 3 are clamped at both ends: -2 lights no key and 7 lights three.
    for (const Case& c : {Case{0, 0}, Case{-2, 0}, Case{1, 1}, Case{3, 3}, Case{7, 3}}) {
        popups_->ShowKey(c.keys);
        int shown = 0;
        // Counts the key objects that are really active, not a number the panel might keep.
        for (auto& key : popups_->_key->keys) shown += key->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shown) << c.keys;
    }
}

}  // namespace
