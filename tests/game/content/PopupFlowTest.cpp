/*
 * Runs popups through the real popup manager and content templates: opening, tapping, hiding,
 * input blocking, overlays and audio start-up. The fixture registers the content, instantiates the
 * manager from its template and steps one frame before each test. Taps go in at screen positions
 * and frames are stepped by hand, so a popup goes through its hide animation before it is
 * destroyed. Screen-specific classes are assigned to template slots in a static registry; this
 * must happen before the template is instantiated, and the slots are cleared after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/events/UiTestApi.h"
#include "game/content/RegisterAll.h"
#include "game/content/manager/ManagerTemplates.h"
#include "game/framework/PopupHarness.h"
#include "game/framework/audio/GAM.h"
#include "game/framework/popup/CommonPopup.h"
#include "game/framework/popup/PopupCatalog.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/framework/popup/TemplateClassRegistry.h"
#include "game/framework/popup/overlay/AdTimer.h"

namespace {

using game::content::ManagerTemplates;

// A screen's popup class, found through the template's slot.
class RewardTestPopup : public BasePopup {
public:
    engine::Ref<engine::Button> RewardBtn;
    engine::Ref<engine::Text> _mult;

protected:
    // The base class sets itself up first, then the parts are looked up by name. A part missing
    // from the template leaves an empty reference, which the test checks for.
    void awake() override {
        BasePopup::awake();
        RewardBtn = FindPart<engine::Button>("RewardBtn");
        _mult = FindPart<engine::Text>("Mult");
    }
};

// Stands in for a screen's countdown overlay: it records each time it is given and ignores the
// other notifications.
class TimerTestOverlay : public SessionRewardTimerOverlay {
public:
    std::vector<float> texts;
    void SetTimerText(float time) override { texts.push_back(time); }
    void SetComplete() override {}
    void hideExplain() override {}
};

class PopupFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        h_.Start();
        engine::Resources::clearRegistrations();
        game::content::RegisterAll();
        manager_ = engine::instantiateAs<QFPopupManager>(
            engine::Resources::load<engine::Prefab>(ManagerTemplates::PopupManagerPath));
        ASSERT_TRUE(manager_);
        h_.app().step();
    }
    void TearDown() override {
        // Slot assignments are static and would carry over into later tests, which would then get
        // these test classes from the same templates. Clearing a slot that was never set is fine,
        // as most tests here do so.
        TemplateClassRegistry::Clear(PopupCatalog::ResourcePathOf(Popup::SessionRewardPopup));
        TemplateClassRegistry::Clear(ManagerTemplates::SessionRewardTimerSlot);
        h_.Stop();
    }

    bool Blocking() const { return manager_->_inputBlockPanel->activeSelf(); }
    // The tap goes to the screen position of the button's centre and not to the button itself, so
    // anything lying on top would take it.
    void Tap(const engine::Ref<engine::Button>& b) {
        engine::ui::tapAt(FrameworkHarness::CentreOf(b->gameObject()));
    }

    // Init comes before Show, so the popup has its texts when it appears. The frame stepped
    // afterwards lets it take effect before a test taps. An empty result is passed back for the
    // caller to assert on.
    engine::Ref<CommonPopup> OpenMessage(const char* title) {
        auto popup = manager_->Create<CommonPopup>(Popup::Common, false);
        if (!popup) return popup;
        popup->Init(title, "Network is unstable...");
        popup->Show();
        h_.app().step();
        return popup;
    }

    FrameworkHarness h_;
    engine::Ref<QFPopupManager> manager_;
};

TEST_F(PopupFlowTest, APopupFromTheCatalogueAnswersOnceUnderADoubleTapHidesAndGoes) {
    EXPECT_FALSE(manager_->IsLoading());
    auto popup = OpenMessage("Error");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->_baseTitle->text(), "Error");
    EXPECT_TRUE(Blocking());

    int yes = 0;
    bool hiddenWhileAlive = false;
    // The handler is wrapped, not replaced, so the popup's own reaction to Yes still runs and the
    // test only adds a count.
    auto defaultYes = popup->YesEvent;
    popup->YesEvent = [&yes, defaultYes] {
        ++yes;
        defaultYes();
    };
    // This handle turns false once the object is destroyed, which is how the test sees the popup
    // go without keeping it alive.
    auto obj = popup->gameObject().ref();
    // Records whether the game object still exists at the moment of the hide notification, which
    // has to come before destruction.
    popup->OnHide()
        .subscribe([&, obj](engine::Unit) { hiddenWhileAlive = static_cast<bool>(obj); })
        .addTo(engine::Lifetime{});

    Tap(popup->_yesBtn);  // through hit testing: above the block panel and the popup's own backdrop
    // No frame is stepped between the two taps, so the popup must refuse the second one itself and
    // cannot rely on the animation having started.
    Tap(popup->_yesBtn);
    h_.app().step();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(popup->Animator->currentState(0).name, "Hide");
    // A tap during the hide animation must not count either, although the button is still on
    // screen.
    Tap(popup->_yesBtn);
    EXPECT_TRUE(h_.app().runUntil([&] { return !obj; }, 30));
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(hiddenWhileAlive);
    EXPECT_FALSE(Blocking());
}

TEST_F(PopupFlowTest, ClosingTheUpperOfTwoPopupsKeepsInputBlocked) {
    auto lower = OpenMessage("First");
    auto upper = OpenMessage("Second");
    ASSERT_TRUE(lower && upper);
    Tap(upper->_yesBtn);
    // Taking the reference after the tap works because the tap only starts the hide; the object
    // stays until later frames have run.
    auto upperObj = upper->gameObject().ref();
    EXPECT_TRUE(h_.app().runUntil([&] { return !upperObj; }, 30));
    EXPECT_TRUE(lower);
    // The block panel is shared by all open popups, so it may go only when the last one closes and
    // not with the first.
    EXPECT_TRUE(Blocking());
    EXPECT_EQ(manager_->PopupCount(), 1);

    Tap(lower->_yesBtn);
    auto lowerObj = lower->gameObject().ref();
    EXPECT_TRUE(h_.app().runUntil([&] { return !lowerObj; }, 30));
    EXPECT_FALSE(Blocking());
}

TEST_F(PopupFlowTest, AScreenClassSetForATemplateSlotIsWhatCreateReturns) {
    // The class has to be in the slot before Create, because the component is attached while the
    // template is being instantiated.
    TemplateClassRegistry::Set<RewardTestPopup>(PopupCatalog::ResourcePathOf(Popup::SessionRewardPopup));
    auto popup = manager_->Create<RewardTestPopup>(Popup::SessionRewardPopup, false);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->RewardBtn);
    EXPECT_TRUE(popup->_mult);
    EXPECT_TRUE(Blocking());
}

TEST_F(PopupFlowTest, TheCanvasTemplateWiresTheOverlaysAndTheCountdown) {
    EXPECT_TRUE(manager_->_root);
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(manager_->_key->keys.size(), 3u);
    EXPECT_FALSE(manager_->_sessionRewardTimer);  // no class set for the slot
    manager_->ShowSessionRewardTimer();           // and so nothing to show

    h_.Player(false, false, 1234);
    manager_->ShowWallet();
    EXPECT_EQ(manager_->_wallet->_coin->text(), "1234");
    // There are only three key icons, so a count of 7 lights all three and the surplus is ignored.
    manager_->ShowKey(7);
    int shown = 0;
    for (auto& k : manager_->_key->keys) shown += k->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);

    manager_->OpenAdTimer();
    auto timer = manager_->AdTimerObject()->getComponent<AdTimer>();
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->_timerText->text(), "0:05");
    EXPECT_EQ(timer->gameObject().transform().parent(), manager_->_root);
    // At 60 frames a second, 61 frames are just over one second, enough for the display to drop
    // from 0:05 to 0:04.
    h_.app().runFrames(61);
    EXPECT_EQ(timer->_timerText->text(), "0:04");

    // With a class set for the countdown overlay's slot, the manager drives it.
    TemplateClassRegistry::Set<TimerTestOverlay>(ManagerTemplates::SessionRewardTimerSlot);
    // A second manager is needed: the first was built while the slot was empty, and its overlay
    // stays missing even after a class is set.
    auto second = engine::instantiateAs<QFPopupManager>(
        engine::Resources::load<engine::Prefab>(ManagerTemplates::PopupManagerPath));
    ASSERT_TRUE(second->_sessionRewardTimer);
    second->ShowSessionRewardTimer();
    second->SetSessionTimerText(42.5f);
    EXPECT_TRUE(second->_sessionRewardTimer->IsShown());
    EXPECT_EQ(second->_sessionRewardTimer.as<TimerTestOverlay>()->texts, std::vector<float>{42.5f});
}

TEST_F(PopupFlowTest, GAMMakesTheAudioManagerFromItsTemplateAndItPlaysTheSynthesisedWalk) {
    h_.Player(true, false);
    auto audio = GAM::I();
    ASSERT_TRUE(audio);
    ASSERT_TRUE(audio->bgmSource && audio->seSource);
    EXPECT_TRUE(audio->PlayBGM("walk", true));
    audio->PlaySE("hit", false);
    std::vector<std::string> played;
    // Keeps only the calls that start a sound, so volume or other source calls in the log do not
    // disturb the comparison.
    for (const auto& c : engine::Audio::calls())
        if (c.op == "play" || c.op == "playOneShot") played.push_back(c.op + ":" + c.clip);
    // Music uses play and effects use playOneShot, so an effect sounds alongside the music and
    // does not take its place.
    EXPECT_EQ(played, (std::vector<std::string>{"play:walk", "playOneShot:hit"}));
    h_.app().runFrames(120);
    EXPECT_TRUE(audio->IsBGMPlaying());
}

}  // namespace
