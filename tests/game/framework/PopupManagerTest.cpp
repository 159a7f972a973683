/*
 * Drives a popup manager on a canvas built in code, using simulated taps and stepped frames. SetUp
 * registers templates under the catalogue's paths, builds the canvas children and assigns them to
 * the manager by hand, all before the first frame runs. A typical test opens a popup through
 * OpenCommon, taps or hides it, then steps frames until the hide animation has ended and the
 * object is gone. Outcomes are read from the input block panel, the popup count and engine
 * references, which turn false once their object is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PopupHarness.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/graphics/Image.h"
#include "game/base/LogCapture.h"
#include "game/framework/popup/CommonPopup.h"
#include "game/framework/popup/PopupCatalog.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/framework/popup/overlay/AdTimer.h"
#include "game/services/config/ABTestService.h"
#include "platform/sdk/Recorder.h"

namespace {

using engine::GameObject;
using engine::Ref;

// State lengths in seconds. The frame counts in the hide tests depend on kHide: at 60 frames a
// second, 0.5 s is 30 frames, so a longer hide would break their waits.
constexpr double kShow = 0.2;
constexpr double kHide = 0.5;

// Show is the entry state and no transition leads out of it here, so Hide has to be played by the
// popup code. The state names must match what that code plays.
std::shared_ptr<engine::AnimatorController> popupController() {
    auto c = std::make_shared<engine::AnimatorController>("TestPopup");
    auto& layer = c->addLayer("Base Layer");
    layer.addState("Show", std::make_shared<engine::AnimationClip>("Show"), kShow, false);
    layer.addState("Hide", std::make_shared<engine::AnimationClip>("Hide"), kHide, false);
    layer.entry = "Show";
    return c;
}

// Both button rows rely on this fixed 200 by 80 size: Yes and No are placed 300 apart and Close
// 200 below them, so the rectangles do not overlap and a tap at one centre cannot land on another.
Ref<engine::Button> addButton(GameObject& parent, const char* name, engine::Vec2 pos) {
    auto go = engine::ui::createObject(name, parent.transform().ref());
    auto rt = go->getComponent<engine::RectTransform>();
    rt->setSizeDelta({200, 80});
    rt->setAnchoredPosition(pos);
    go->addComponent<engine::Image>();
    return go->addComponent<engine::Button>();
}

// A popup template: a full-screen root with the popup class, the animator and three buttons.
template <class PopupClass>
void registerPopup(const std::string& path) {
    engine::PrefabRegistry::add(path, [](GameObject& root) {
        root.addComponent<engine::RectTransform>()->stretchToParent();
        auto animator = root.addComponent<engine::Animator>(popupController());
        // On unscaled time the show and hide still advance while the game's time scale is 0.
        animator->setUpdateMode(engine::AnimatorUpdateMode::Unscaled);
        auto popup = root.addComponent<PopupClass>();
        popup->_yesBtn = addButton(root, "YesBtn", {-150, 0});
        popup->_noBtn = addButton(root, "NoBtn", {150, 0});
        popup->_closeBtn = addButton(root, "CloseBtn", {0, -200});
    });
}

class PopupManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        h_.Start();
        // Drops assets cached by an earlier test before this one registers its own.
        engine::Resources::clearCache();
        registerPopup<CommonPopup>(PopupCatalog::ResourcePathOf(Popup::Common));
        // Same layout but with the base class, so asking for a CommonPopup here finds a template
        // that lacks the component. The failure test depends on this mismatch.
        registerPopup<BasePopup>(PopupCatalog::ResourcePathOf(Popup::ConfigPopup));
        for (Popup p : {Popup::ItemPopup, Popup::SelectBoxPopup})
            engine::Resources::add<engine::Prefab>(PopupCatalog::ResourcePathOf(p), nullptr);  // not there
        engine::PrefabRegistry::add("Test/AdTimer", [](GameObject& root) {
            root.addComponent<engine::RectTransform>()->stretchToParent();
            auto timer = root.addComponent<AdTimer>();
            auto gauge = engine::ui::createObject("Gage", root.transform().ref());
            timer->_gageImg = gauge->addComponent<engine::Image>();
            timer->_gageImg->setFillAmount(0.0f);
            auto text = engine::ui::createObject("Text", root.transform().ref());
            timer->_timerText = text->addComponent<engine::Text>();
        });

        auto canvas = GameObject::create("PopupCanvas");
        canvas->addComponent<engine::Canvas>()->sortOrder = 10;
        // The fields are still unset when the component is added; they are assigned at the end of
        // SetUp, before any frame is stepped.
        manager_ = canvas->addComponent<QFPopupManager>();
        auto block = engine::ui::createObject("InputBlockPanel", canvas->transform().ref());
        block->getComponent<engine::RectTransform>()->stretchToParent();
        block->addComponent<engine::Image>()->color = {0, 0, 0, 0};
        block->setActive(false);
        auto root = engine::ui::createObject("Root", canvas->transform().ref());
        root->getComponent<engine::RectTransform>()->stretchToParent();
        auto wallet = engine::ui::createObject("Wallet", canvas->transform().ref());
        auto coin = engine::ui::createObject("Coin", wallet->transform().ref());
        auto walletPanel = wallet->addComponent<WalletPanel>();
        // A marker amount that differs from the 250 used later, so a test can tell a panel that
        // was merely shown from one that was refreshed.
        walletPanel->_coin = coin->addComponent<engine::Text>("7");
        wallet->setActive(false);
        // Left active on purpose: IsLoading is expected to be true until the first frame and false
        // after it.
        auto loading = engine::ui::createObject("Loading", canvas->transform().ref());
        auto hidden = engine::ui::createObject("ShowMaxMenuBtn", canvas->transform().ref());
        hidden->addComponent<engine::Image>();

        manager_->_inputBlockPanel = block;
        manager_->_root = root->transform().ref();
        manager_->_wallet = walletPanel;
        manager_->_loading = loading;
        manager_->_showMaxMenuBtn = hidden->addComponent<engine::Button>();
        manager_->_adTimerPrefab = engine::Resources::load<engine::Prefab>("Test/AdTimer");
    }
    void TearDown() override { h_.Stop(); }

    bool Blocking() const { return manager_->_inputBlockPanel->activeSelf(); }

    // Opens the common popup, shows it and lets its first frame wire the buttons.
    Ref<CommonPopup> OpenCommon() {
        // Create can return an empty reference, so Init and Show are guarded and the caller
        // decides whether that is a failure.
        auto popup = manager_->Create<CommonPopup>(Popup::Common, false);
        if (popup) {
            popup->Init("Title", "Text");
            popup->Show();
        }
        h_.app().step();
        return popup;
    }
    // Goes through the screen position, so whatever lies on top at that point takes the tap, as
    // with a real finger.
    void Tap(const Ref<engine::Button>& b) { engine::ui::tapAt(FrameworkHarness::CentreOf(b->gameObject())); }

    FrameworkHarness h_;
    Ref<QFPopupManager> manager_;
};

TEST_F(PopupManagerTest, YesFiresOnceUnderADoubleTapThenHidePlaysAndThePopupGoesAfterOnHide) {
    auto popup = OpenCommon();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(Blocking());
    EXPECT_EQ(manager_->PopupCount(), 1);

    std::vector<std::string> events;
    // Copied before the replacement is assigned, because the new handler calls it to start the
    // hide. Calling popup->YesEvent from inside the handler would recurse into itself.
    auto defaultYes = popup->YesEvent;
    popup->YesEvent = [&events, defaultYes] {
        events.push_back("yes");
        defaultYes();
    };
    popup->NoEvent = [&events] { events.push_back("no"); };
    // Lets the OnHide subscriber record whether the object still exists at that moment, which
    // fixes the order: OnHide first, destruction after.
    auto obj = popup->gameObject().ref();
    popup->OnHide()
        .subscribe([&events, obj](engine::Unit) { events.push_back(obj ? "onHide(alive)" : "onHide(gone)"); })
        .addTo(engine::Lifetime{});

    // Two taps with no frame between them, so the second must be refused at once and not on the
    // next update.
    Tap(popup->_yesBtn);
    Tap(popup->_yesBtn);
    h_.app().step();
    Tap(popup->_noBtn);  // a later answer while hiding
    Tap(popup->_yesBtn);
    h_.app().step();
    EXPECT_EQ(events, std::vector<std::string>{"yes"});
    EXPECT_EQ(popup->Animator->currentState(0).name, "Hide");

    // The hide takes its 0.5 s, then OnHide, then the object goes and the block with it.
    h_.app().runFrames(25);
    // With the two single steps above, 27 frames or 0.45 s have passed, just short of the 0.5 s
    // hide. The next wait allows 15 more frames for the end.
    EXPECT_TRUE(obj);
    EXPECT_TRUE(h_.app().runUntil([&] { return !obj; }, 15));
    EXPECT_EQ(events, (std::vector<std::string>{"yes", "onHide(alive)"}));
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(manager_->PopupCount(), 0);
}

TEST_F(PopupManagerTest, ReplacedYesThatDoesNotHideLeavesThePopupOpenAndEveryButtonSpent) {
    auto popup = OpenCommon();
    int yes = 0, no = 0, close = 0;
    popup->YesEvent = [&] { ++yes; };
    popup->NoEvent = [&] { ++no; };
    popup->CloseEvent = [&] { ++close; };
    Tap(popup->_yesBtn);
    h_.app().step();
    Tap(popup->_yesBtn);
    Tap(popup->_noBtn);
    Tap(popup->_closeBtn);
    // One second is twice the length of the hide, so a popup that is still there was not hiding at
    // all. The first answer spent the other buttons even though nothing closed.
    h_.app().runFrames(60);
    EXPECT_TRUE(popup);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    EXPECT_EQ(close, 0);
    EXPECT_TRUE(Blocking());
}

TEST_F(PopupManagerTest, HideRunsOnceAndItsCallbackComesBeforeOnHide) {
    auto popup = OpenCommon();
    std::vector<std::string> order;
    popup->OnHide().subscribe([&](engine::Unit) { order.push_back("onHide"); }).addTo(engine::Lifetime{});
    popup->Hide([&] { order.push_back("cb1"); });
    // The second call is dropped together with its callback: cb2 does not appear in the order
    // below.
    popup->Hide([&] { order.push_back("cb2"); });
    Tap(popup->_closeBtn);  // hiding has begun: the button is spent
    auto obj = popup->gameObject().ref();
    EXPECT_TRUE(h_.app().runUntil([&] { return !obj; }, 60));
    EXPECT_EQ(order, (std::vector<std::string>{"cb1", "onHide"}));
}

TEST_F(PopupManagerTest, ClosingTheTopOfTwoPopupsKeepsInputBlocked) {
    auto lower = OpenCommon();
    auto upper = OpenCommon();
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(manager_->PopupCount(), 2);

    // A popup the manager did not open (the privacy popups have their own stack) does not count.
    auto stray = engine::instantiateAs<CommonPopup>(
        engine::Resources::load<engine::Prefab>(PopupCatalog::ResourcePathOf(Popup::Common)));
    // If this closing were counted, it and the upper popup's would take the count from 2 to 0 and
    // lift the block while the lower popup is still open.
    stray->Hide();

    Tap(upper->_yesBtn);
    // Taken while the popups are alive, since a destroyed popup can no longer be asked for its
    // object.
    auto upperObj = upper->gameObject().ref();
    auto strayObj = stray->gameObject().ref();
    EXPECT_TRUE(h_.app().runUntil([&] { return !upperObj && !strayObj; }, 60));
    EXPECT_TRUE(Blocking());
    EXPECT_EQ(manager_->PopupCount(), 1);

    // The block still stops taps from reaching what lies under the popups' buttons.
    lower->Hide();
    auto lowerObj = lower->gameObject().ref();
    EXPECT_TRUE(h_.app().runUntil([&] { return !lowerObj; }, 60));
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(manager_->PopupCount(), 0);
}

TEST_F(PopupManagerTest, APopupThatCannotOpenReturnsEmptyLeavesInputAloneAndIsLogged) {
    struct Case {
        const char* what;
        Popup type;
    };
    const Case cases[] = {
        {"missing template", Popup::ItemPopup},
        {"value outside the catalogue", static_cast<Popup>(42)},
        {"template without the class", Popup::ConfigPopup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so a message logged by the previous case cannot satisfy the
        // check.
        LogCapture log;
        auto popup = manager_->Create<CommonPopup>(c.type, true);
        EXPECT_FALSE(popup);
        EXPECT_FALSE(Blocking());
        EXPECT_NE(log.Take().find("QFPopupManager"), std::string::npos);
        h_.app().step();
        EXPECT_EQ(manager_->PopupCount(), 0);
        // A template without the class can still be instantiated before the lookup fails. After
        // one frame no such leftover may remain in the scene.
        EXPECT_TRUE(engine::World::findAll<BasePopup>().empty());
    }
    // With another popup open the block stays on.
    ASSERT_TRUE(OpenCommon());
    EXPECT_FALSE(manager_->Create<CommonPopup>(Popup::ItemPopup, false));
    EXPECT_TRUE(Blocking());
}

TEST_F(PopupManagerTest, WalletIsShownWithItsLastAmountByCreateAndRefreshedByShowWallet) {
    h_.Player(false, false, 250);
    auto popup = manager_->Create<CommonPopup>(Popup::Common, true);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(manager_->_wallet->IsShown());
    // Create with true shows the panel but does not read the player's amount, so the marker stays
    // until ShowWallet replaces it with 250.
    EXPECT_EQ(manager_->_wallet->_coin->text(), "7");
    manager_->ShowWallet();
    EXPECT_EQ(manager_->_wallet->_coin->text(), "250");
    manager_->HideWallet();
    EXPECT_FALSE(manager_->_wallet->IsShown());
}

TEST_F(PopupManagerTest, ShowWalletWithoutAPlayerServiceDoesNothing) {
    // SetUp registers no player service, so there is no amount to read and the panel stays hidden.
    manager_->ShowWallet();
    EXPECT_FALSE(manager_->_wallet->IsShown());
    EXPECT_EQ(manager_->_wallet->_coin->text(), "7");
}

TEST_F(PopupManagerTest, AdCountdownCountsDownWhileTheGaugeFillsAndASecondOneReplacesTheFirst) {
    h_.app().step();
    manager_->OpenAdTimer();
    auto first = manager_->AdTimerObject();
    ASSERT_TRUE(first);
    auto timer = first->getComponent<AdTimer>();
    EXPECT_EQ(timer->_timerText->text(), "0:05");

    h_.app().runFrames(30);
    // The first countdown is half a second in. The new one must start again at 0:05 and not
    // inherit that progress.
    manager_->OpenAdTimer();  // replaces the running countdown
    auto second = manager_->AdTimerObject();
    h_.app().step();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(engine::World::findAll<AdTimer>().size(), 1u);
    timer = second->getComponent<AdTimer>();
    EXPECT_EQ(timer->_timerText->text(), "0:05");

    const char* expected[] = {"0:04", "0:03", "0:02", "0:01", "0:00"};
    // Together with the single step above this makes 60 frames, so the loop samples the text at
    // whole seconds: 0:04 after 1 s, 0:03 after 2 s.
    h_.app().runFrames(59);
    for (const char* text : expected) {
        EXPECT_EQ(timer->_timerText->text(), text);
        if (std::string(text) == "0:02") {
            // At 0:02, 3 of the 5 seconds have passed, so the fill is 3 / 5 = 0.6.
            EXPECT_NEAR(timer->_gageImg->fillAmount(), 0.6f, 0.02f);
        }
        h_.app().runFrames(60);
    }
    // A sixth second has run by now; the text stays at zero and does not go negative.
    EXPECT_EQ(timer->_timerText->text(), "0:00");
    EXPECT_FLOAT_EQ(timer->_gageImg->fillAmount(), 1.0f);
}

TEST_F(PopupManagerTest, DestroyAdTimerRemovesTheOverlayAtOnceAndIsSafeWithoutOne) {
    manager_->DestroyAdTimer();
    manager_->OpenAdTimer();
    auto obj = manager_->AdTimerObject();
    h_.app().runFrames(10);
    manager_->DestroyAdTimer();
    h_.app().step();
    EXPECT_FALSE(obj);
    EXPECT_FALSE(manager_->AdTimerObject());
    // Two seconds, long enough for a leftover one-second tick to fire if the countdown had not
    // been stopped.
    h_.app().runFrames(120);  // no tick touches the gone overlay
    manager_->DestroyAdTimer();
}

TEST_F(PopupManagerTest, CreateAdTimerFollowsTheABFlag) {
    manager_->CreateAdTimer();  // no A/B service yet
    EXPECT_FALSE(manager_->AdTimerObject());

    // A new service has the flag off, so the second call below still opens nothing.
    auto ab = std::make_shared<ABTestService>();
    h_.GameManager()->ABTestService = ab;
    manager_->CreateAdTimer();
    EXPECT_FALSE(manager_->AdTimerObject());
    ab->SetIsShowAdTimer(true);
    manager_->CreateAdTimer();
    EXPECT_TRUE(manager_->AdTimerObject());
}

TEST_F(PopupManagerTest, HiddenButtonOpensTheMediationDebuggerFromThe30thTapWithinThirtySeconds) {
    EXPECT_TRUE(manager_->IsLoading());
    h_.app().step();
    EXPECT_FALSE(manager_->IsLoading());

    // Returns the running total of debugger calls, not those of this batch. The totals 0, 1, 2
    // therefore mean that tap 30 opens it and tap 31 opens it again.
    auto taps = [&](int n) {
        for (int i = 0; i < n; ++i) engine::ui::click(manager_->_showMaxMenuBtn);
        h_.app().step();
        return platform::sdk::recorder().count("ads.showMediationDebugger");
    };
    EXPECT_EQ(taps(29), 0u);
    EXPECT_EQ(taps(1), 1u);
    EXPECT_EQ(taps(1), 2u);
    // Thirty seconds at 60 frames each, after which the button has switched itself off.
    h_.app().runFrames(30 * 60);
    EXPECT_FALSE(manager_->_showMaxMenuBtn->gameObject().activeSelf());
}

TEST_F(PopupManagerTest, RemoveAllClosesEveryPopup) {
    auto a = OpenCommon();
    auto b = OpenCommon();
    manager_->RemoveAll();
    // Checked before any frame runs: the block and the count are cleared immediately. The objects
    // follow within one frame, so no hide animation is waited for.
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(manager_->PopupCount(), 0);
    h_.app().step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

}  // namespace
