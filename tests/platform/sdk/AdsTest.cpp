/*
 * Tests the simulated ads SDK frame by frame. Calls such as load, show and initialize return
 * before their outcome is known; events arrive while a later frame is stepped, so the tests
 * compare frame numbers as well as event order. Each step advances one sixtieth of a second, which
 * turns the default two-second display into 120 frames. Scripted steps replace the default
 * outcomes and latencies, EventTrace records the events of one format, and the recorder keeps the
 * calls made. The last tests switch to interactive mode, where a close or finish call ends what
 * the script would otherwise end by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/core/Time.h"
#include "platform/sdk/Delivery.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/ads/Ads.h"

using namespace platform::sdk;
using testsupport::stepFrame;
using testsupport::stepFrames;

namespace {

// Every event of one full-screen format, as "<frame> <event>" lines.
struct EventTrace {
    std::vector<std::string> lines;
    // Declared after lines, so it is destroyed first: the listeners are gone before the vector
    // they write to.
    std::vector<engine::Disposable> subs;

    // The callbacks capture this, so a trace has to stay where it was built; a copy or a move
    // would leave them writing to the old object.
    explicit EventTrace(FullScreenAdEvents& ev) {
        auto note = [this](const char* what) {
            // The trailing pack swallows whatever follows the unit, because the events differ in
            // their number of arguments: onDisplayFailed passes three, the others two.
            return [this, what](const std::string& unit, const auto&...) {
                lines.push_back(std::to_string(engine::Time::frame()) + " " + what + " " + unit);
            };
        };
        subs.push_back(ev.onLoaded.subscribe(note("loaded")));
        subs.push_back(ev.onLoadFailed.subscribe(note("loadFailed")));
        subs.push_back(ev.onDisplayed.subscribe(note("displayed")));
        subs.push_back(ev.onClicked.subscribe(note("clicked")));
        subs.push_back(ev.onRevenuePaid.subscribe(note("revenuePaid")));
        subs.push_back(ev.onReceivedReward.subscribe(note("receivedReward")));
        subs.push_back(ev.onHidden.subscribe(note("hidden")));
        subs.push_back(ev.onDisplayFailed.subscribe(note("displayFailed")));
    }
};

class AdsTest : public sdktest::SdkTest {
protected:
    // Uses up one frame, so a test that starts with this call is in frame 1 and sees its first
    // load answered in frame 2. A failed ASSERT in here leaves just this helper, not the test that
    // called it.
    void initialise() {
        ads().setSdkKey("sim-key-0123456789");
        ads().initialize();
        stepFrame();
        ASSERT_TRUE(ads().isInitialized());
    }
};

TEST_F(AdsTest, BeforeInitialisationNothingIsReadyAndEveryLoadAndShowFails) {
    EventTrace inter(ads().interstitialEvents()), rewarded(ads().rewardedEvents());
    ads().loadInterstitial("inter");
    ads().loadRewarded("reward");
    // The refusal is already certain at this point, yet it is delivered with the next frame like
    // any other outcome.
    EXPECT_TRUE(inter.lines.empty()) << "never answered inside the call";
    stepFrame();
    EXPECT_EQ(inter.lines, std::vector<std::string>{"1 loadFailed inter"});
    EXPECT_EQ(rewarded.lines, std::vector<std::string>{"1 loadFailed reward"});
    EXPECT_FALSE(ads().isInterstitialReady("inter"));
    EXPECT_FALSE(ads().isRewardedReady("reward"));

    ads().showRewarded("reward");
    stepFrame();
    EXPECT_EQ(rewarded.lines.back(), "2 displayFailed reward");

    // A load answered after initialisation still fails when it was asked before.
    ads().loadInterstitial("inter");
    ads().initialize();
    stepFrame();
    EXPECT_EQ(inter.lines.back(), "3 loadFailed inter");
    EXPECT_FALSE(ads().isInterstitialReady("inter"));
}

TEST_F(AdsTest, InitialisationIsAnnouncedOnALaterFrameOrNeverWhenScripted) {
    int announced = 0;
    auto sub = ads().onSdkInitialized().subscribe([&] { ++announced; });
    ads().initialize();
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(ads().isInitialized());
    stepFrame();
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(ads().isInitialized());

    resetAll();
    sub = ads().onSdkInitialized().subscribe([&] { ++announced; });
    ads().script().initialize = Latency::forever();
    // With a latency of forever the call stays unanswered: after 600 frames, ten seconds,
    // announced still holds the 1 from the first half.
    ads().initialize();
    stepFrames(600);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(ads().isInitialized());
}

TEST_F(AdsTest, InterstitialShowsOnTheNextFrameAndClosesTogetherAfterTheDisplayTime) {
    initialise();  // frame 1
    EventTrace trace(ads().interstitialEvents());
    std::vector<AdRevenue> feed;
    // A feed apart from the interstitial events; it must report the same payment once, with its
    // unit, format, network and amount.
    auto feedSub = ads().onAdRevenuePaid().subscribe([&](const AdRevenue& r) { feed.push_back(r); });

    ads().loadInterstitial("inter");
    EXPECT_FALSE(ads().isInterstitialReady("inter"));
    stepFrame();  // 2
    EXPECT_TRUE(ads().isInterstitialReady("inter"));

    ads().showInterstitial("inter");
    EXPECT_FALSE(ads().isInterstitialReady("inter")) << "a show consumes the ad";
    // The race freezes the game for the ad; the sim runs on regardless.
    engine::Time::setTimeScale(0);
    // Display starts in frame 3 and lasts 120 frames, so revenue and hidden both fall in frame
    // 123, in that order. The steps end in frame 202, which is why the failed show below is
    // reported in 203.
    stepFrames(200);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"2 loaded inter", "3 displayed inter",
                                                     "123 revenuePaid inter", "123 hidden inter"}));
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed[0].unit, "inter");
    EXPECT_EQ(feed[0].format, AdFormat::Interstitial);
    EXPECT_EQ(feed[0].network, "SimNetwork");
    EXPECT_DOUBLE_EQ(feed[0].revenue, 0.01);
    EXPECT_FALSE(ads().fullScreenAdOnScreen());

    // Showing it again without a new load fails.
    ads().showInterstitial("inter");
    stepFrame();
    EXPECT_EQ(trace.lines.back(), "203 displayFailed inter");
}

// Each case differs in its show step alone. Closing early still pays revenue but gives no reward,
// and a failed display gives neither revenue nor a hidden event.
TEST_F(AdsTest, RewardedOutcomesFollowTheScript) {
    struct Case {
        const char* name;
        AdShowStep step;
        std::vector<std::string> after;  // events after "loaded"
    };
    AdShowStep closedEarly;
    closedEarly.result = AdShowResult::ClosedEarly;
    AdShowStep failed;
    failed.result = AdShowResult::DisplayFailed;
    AdShowStep clicked;
    clicked.clicked = true;
    clicked.displaySeconds = 0.5;
    // The show is asked for in frame 2, so five frames of latency display it in frame 7. With no
    // display time the closing events still wait for the following frame, 8.
    AdShowStep slowDisplay;
    slowDisplay.displayLatency = Latency::inFrames(5);
    slowDisplay.displaySeconds = 0;
    const std::vector<Case> cases = {
        {"complete",
         AdShowStep{},
         {"3 displayed r", "123 revenuePaid r", "123 receivedReward r", "123 hidden r"}},
        {"closed early", closedEarly, {"3 displayed r", "123 revenuePaid r", "123 hidden r"}},
        {"display failed", failed, {"3 displayFailed r"}},
        {"clicked",
         clicked,
         {"3 displayed r", "33 clicked r", "33 revenuePaid r", "33 receivedReward r", "33 hidden r"}},
        {"slow display",
         slowDisplay,
         {"7 displayed r", "8 revenuePaid r", "8 receivedReward r", "8 hidden r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand to start each case afresh; the expected frame numbers count from the
        // beginning again every time.
        SetUp();
        initialise();
        EventTrace trace(ads().rewardedEvents());
        ads().script().show.push(c.step, 1);
        ads().loadRewarded("r");
        stepFrame();
        ads().showRewarded("r");
        stepFrames(300);
        std::vector<std::string> expected{"2 loaded r"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(trace.lines, expected);
        // Holds for the failed display as well: asking for a show uses up the ad whatever comes of
        // it.
        EXPECT_FALSE(ads().isRewardedReady("r"));
    }
}

TEST_F(AdsTest, EveryLoadAndShowEndsInExactlyOneOutcome) {
    initialise();
    // A mix of fills, no-fills and latencies for two units, asked for in bursts.
    AdLoadStep noFill;
    noFill.fill = false;
    noFill.latency = Latency::inSeconds(0.25);
    AdLoadStep slow;
    slow.latency = Latency::inFrames(7);
    // Steps with a unit are reserved for it, while the slow ones, pushed without a unit, are open
    // to any.
    ads().script().load.push(noFill, 3, "a");
    ads().script().load.push(slow, 2);
    ads().script().load.push(noFill, 2, "b");

    int loadsAsked = 0, loadOutcomes = 0, showsAsked = 0, showOutcomes = 0;
    std::vector<engine::Disposable> subs;
    auto& ev = ads().interstitialEvents();
    subs.push_back(ev.onLoaded.subscribe([&](auto&, auto&) { ++loadOutcomes; }));
    subs.push_back(ev.onLoadFailed.subscribe([&](auto&, auto&) { ++loadOutcomes; }));
    subs.push_back(ev.onHidden.subscribe([&](auto&, auto&) { ++showOutcomes; }));
    subs.push_back(ev.onDisplayFailed.subscribe([&](auto&, auto&, auto&) { ++showOutcomes; }));

    // Twelve rounds ask for 36 loads and 24 shows. Rounds are three to six frames apart, far less
    // than the 120 frames of a display, so shows also arrive while another ad is up and must still
    // get an outcome.
    for (int round = 0; round < 12; ++round) {
        for (const char* unit : {"a", "b", "a"}) {
            ads().loadInterstitial(unit);
            ++loadsAsked;
        }
        // Steps no frame at all in every fourth round, so the shows there come before that round's
        // loads can be answered.
        stepFrames(round % 4);
        for (const char* unit : {"a", "b"}) {
            ads().showInterstitial(unit);  // ready or not
            ++showsAsked;
        }
        stepFrames(3);
    }
    // Long enough for the slowest load and a full display to finish, so a missing outcome is lost,
    // not late.
    stepFrames(400);
    EXPECT_EQ(loadOutcomes, loadsAsked);
    EXPECT_EQ(showOutcomes, showsAsked);
    // Matching totals could still hide an extra event waiting in the queue; this rules it out.
    EXPECT_EQ(pendingDeliveries(), 0u);
}

TEST_F(AdsTest, ScriptedLoadFailuresApplyPerUnitAndRunOut) {
    initialise();
    EventTrace trace(ads().interstitialEvents());
    AdLoadStep noFill;
    noFill.fill = false;
    // Unit b loads first in each round and does not use up a's two failures. Those apply in frames
    // 2 and 3, and in frame 4 a loads normally.
    ads().script().load.push(noFill, 2, "a");
    for (int i = 0; i < 3; ++i) {
        ads().loadInterstitial("b");
        ads().loadInterstitial("a");
        stepFrame();
    }
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"2 loaded b", "2 loadFailed a", "3 loaded b",
                                                     "3 loadFailed a", "4 loaded b", "4 loaded a"}));

    // A scripted never leaves the load unanswered; a later load still answers.
    AdLoadStep never;
    never.latency = Latency::forever();
    // Pushed without a unit, so the first load of c takes it and the second is answered in frame
    // 5. The seventh line is that single answer.
    ads().script().load.push(never, 1);
    ads().loadInterstitial("c");
    ads().loadInterstitial("c");
    stepFrames(100);
    EXPECT_EQ(trace.lines.back(), "5 loaded c");
    EXPECT_EQ(trace.lines.size(), 7u);
}

TEST_F(AdsTest, AFailedLoadLeavesAReadyAdInPlace) {
    initialise();
    ads().loadRewarded("r");
    stepFrame();
    AdLoadStep noFill;
    noFill.fill = false;
    // Pushed after the first load was answered, so the failure falls on the second. It must not
    // cancel the ad that is already waiting.
    ads().script().load.push(noFill, 1);
    ads().loadRewarded("r");
    stepFrame();
    EXPECT_TRUE(ads().isRewardedReady("r"));
}

TEST_F(AdsTest, AppOpenBehavesLikeTheInterstitial) {
    initialise();
    EventTrace trace(ads().appOpenEvents());
    ads().loadAppOpen("open");
    stepFrame();
    EXPECT_TRUE(ads().isAppOpenReady("open"));
    EXPECT_FALSE(ads().isInterstitialReady("open")) << "formats do not share ads";
    ads().showAppOpen("open");
    stepFrames(130);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"2 loaded open", "3 displayed open",
                                                     "123 revenuePaid open", "123 hidden open"}));
}

TEST_F(AdsTest, BannerAndMRecViews) {
    ads().createBanner("banner", AdViewPosition::BottomCenter);
    EXPECT_FALSE(ads().view(AdFormat::Banner, "banner")) << "ignored before initialisation";
    initialise();
    ads().hideBanner("banner");  // before any create: nothing happens
    ads().createBanner("banner", AdViewPosition::BottomCenter);
    // Asserted because the checks below dereference the view. A created view starts hidden and
    // needs a show call to appear.
    ASSERT_TRUE(ads().view(AdFormat::Banner, "banner"));
    EXPECT_FALSE(ads().view(AdFormat::Banner, "banner")->visible);
    EXPECT_EQ(ads().view(AdFormat::Banner, "banner")->position, AdViewPosition::BottomCenter);
    ads().showBanner("banner");
    EXPECT_TRUE(ads().view(AdFormat::Banner, "banner")->visible);
    ads().hideBanner("banner");
    EXPECT_FALSE(ads().view(AdFormat::Banner, "banner")->visible);

    // An empty MRec unit is a no-op at every step.
    ads().createMRec("", AdViewPosition::Centered);
    ads().showMRec("");
    ads().hideMRec("");
    EXPECT_FALSE(ads().view(AdFormat::MRec, ""));
    // The create call with the empty unit is recorded although it did nothing; such calls carry an
    // "ignored" argument that gives the reason.
    EXPECT_EQ(recorder().count("ads.createMRec"), 1u);
    EXPECT_EQ(recorder().last("ads.showMRec")->args.value("ignored", ""), "empty unit");
    ads().createMRec("rect", AdViewPosition::Centered);
    ads().showMRec("rect");
    EXPECT_TRUE(ads().view(AdFormat::MRec, "rect")->visible);
    EXPECT_FALSE(ads().view(AdFormat::Banner, "rect"));
}

TEST_F(AdsTest, ConsentFlowCompletesLaterWithItsScriptedError) {
    std::vector<std::string> results;
    auto done = [&](const std::optional<AdError>& e) {
        results.push_back(std::to_string(engine::Time::frame()) +
                          (e ? " error " + std::to_string(e->code) : " ok"));
    };
    ads().showConsentFlow(done);
    stepFrame();
    // Asking before initialisation yields error 1001 in place of the scripted result.
    EXPECT_EQ(results, std::vector<std::string>{"1 error 1001"});

    initialise();  // frame 2
    ads().script().consentFlow = AdConsentStep{0, Latency::inSeconds(1)};
    ads().showConsentFlow(done);
    // One second is 60 frames: asked in frame 2, the flow is still open after 59 steps and
    // completes in frame 62. A code of 0 is reported as no error.
    stepFrames(59);
    EXPECT_EQ(results.size(), 1u);
    stepFrame();
    EXPECT_EQ(results.back(), "62 ok");
    ads().script().consentFlow = AdConsentStep{7, Latency{}};
    ads().showConsentFlow(done);
    stepFrame();
    EXPECT_EQ(results.back(), "63 error 7");
}

// None of these calls needs initialisation. The recorder keeps the key's first four characters and
// a marker instead of the rest, while the user id is recorded in full.
TEST_F(AdsTest, IdentityAndConsentCallsAreRecordedWithTheKeyRedacted) {
    ads().setSdkKey("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    ads().setUserId("user-1");
    ads().setHasUserConsent(false);
    ads().setDoNotSell(true);
    ads().showMediationDebugger();
    EXPECT_EQ(recorder().last("ads.setSdkKey")->args["key"], "ABCD\xE2\x80\xA6");
    EXPECT_EQ(recorder().last("ads.setUserId")->args["id"], "user-1");
    EXPECT_EQ(recorder().last("ads.setHasUserConsent")->args["value"], false);
    EXPECT_EQ(recorder().count("ads.showMediationDebugger"), 1u);
    EXPECT_EQ(ads().hasUserConsent(), false);
    EXPECT_EQ(ads().doNotSell(), true);
    EXPECT_EQ(ads().userId(), "user-1");
}

TEST_F(AdsTest, PolledReadyTestsAreRecordedOnlyWhenTheAnswerChanges) {
    initialise();
    // Twenty polls leave two records: the first false, then the change to true once the load has
    // been answered. Repeats would bury the other calls in the recorder.
    for (int i = 0; i < 10; ++i) ads().isRewardedReady("r");
    ads().loadRewarded("r");
    stepFrame();
    for (int i = 0; i < 10; ++i) ads().isRewardedReady("r");
    const auto polls = recorder().named("ads.isRewardedReady");
    ASSERT_EQ(polls.size(), 2u);
    EXPECT_EQ(polls[0].args["answer"], false);
    EXPECT_EQ(polls[1].args["answer"], true);
}

TEST_F(AdsTest, DisposedListenersHearNothingMore) {
    initialise();
    int heard = 0;
    // Declared ahead of first, whose callback refers to it, and filled in afterwards. That order
    // also makes first the earlier subscriber, so it runs before second and can remove it in time.
    engine::Disposable second;
    // The first listener disposes the second during a delivery: the second is not called.
    engine::Disposable first =
        ads().interstitialEvents().onLoaded.subscribe([&](auto&, auto&) { second.dispose(); });
    second = ads().interstitialEvents().onLoaded.subscribe([&](auto&, auto&) { ++heard; });
    {
        engine::Disposable scoped =
            ads().interstitialEvents().onLoaded.subscribe([&](auto&, auto&) { ++heard; });
    }
    ads().loadInterstitial("i");
    stepFrame();
    EXPECT_EQ(heard, 0);
    // Just first is left: second was disposed during the delivery, and scoped at the end of its
    // block.
    EXPECT_EQ(ads().interstitialEvents().onLoaded.listenerCount(), 1u);

    // A handle outliving a reset is harmless.
    engine::Disposable late = ads().interstitialEvents().onLoaded.subscribe([&](auto&, auto&) { ++heard; });
    resetAll();
    late.dispose();
    EXPECT_EQ(heard, 0);
}

}  // namespace

// Windowed screens: the player ends what the script ends headless, with the same events.
TEST_F(AdsTest, AnInteractiveFullScreenAdWaitsAfterItsDisplayTimeUntilClosed) {
    struct Case {
        const char* name;
        AdShowStep step;
        std::vector<std::string> afterClose;
    };
    AdShowStep closedEarly;
    closedEarly.result = AdShowResult::ClosedEarly;
    // The player's close decides when the ad ends, not how: whether a reward is given still comes
    // from the scripted step.
    const std::vector<Case> cases = {
        {"complete", AdShowStep{}, {"revenuePaid r", "receivedReward r", "hidden r"}},
        {"closed early", closedEarly, {"revenuePaid r", "hidden r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        initialise();
        ads().setInteractive(true);
        EventTrace trace(ads().rewardedEvents());
        ads().script().show.push(c.step, 1);
        ads().loadRewarded("r");
        stepFrame();
        ads().showRewarded("r");
        stepFrame();  // 3: displayed
        ASSERT_TRUE(ads().fullScreenAdSecondsLeft());
        EXPECT_NEAR(*ads().fullScreenAdSecondsLeft(), 2.0, 1e-9);
        // One of the two seconds has passed, so a close is refused and changes nothing.
        stepFrames(60);
        EXPECT_FALSE(ads().closeFullScreenAd()) << "still counting down";
        stepFrames(240);  // long past its display time: still up
        EXPECT_EQ(trace.lines, (std::vector<std::string>{"2 loaded r", "3 displayed r"}));
        EXPECT_TRUE(ads().fullScreenAdOnScreen());
        // The countdown stops at zero instead of going negative, and zero is what makes the close
        // available.
        EXPECT_EQ(*ads().fullScreenAdSecondsLeft(), 0.0);
        EXPECT_TRUE(ads().closeFullScreenAd());
        // The second call is refused at once, although the events of the first are not delivered
        // until frame 304.
        EXPECT_FALSE(ads().closeFullScreenAd()) << "closed once";
        stepFrame();  // 304
        std::vector<std::string> expected{"2 loaded r", "3 displayed r"};
        for (const auto& e : c.afterClose) expected.push_back("304 " + e);
        EXPECT_EQ(trace.lines, expected);
        EXPECT_FALSE(ads().fullScreenAdOnScreen());
    }
}

TEST_F(AdsTest, AnInteractiveAdScriptedToStayOpenOffersNoClose) {
    initialise();
    ads().setInteractive(true);
    AdShowStep stay;
    stay.stayOpen = true;
    ads().script().show.push(stay, 1);
    ads().loadInterstitial("i");
    stepFrame();
    ads().showInterstitial("i");
    stepFrames(200);
    EXPECT_TRUE(ads().fullScreenAdOnScreen());
    // No value at all, which differs from 0.0: zero means the ad can be closed now, no value means
    // there is no countdown to wait for. 200 frames are well past the normal display time.
    EXPECT_FALSE(ads().fullScreenAdSecondsLeft());
    EXPECT_FALSE(ads().closeFullScreenAd());
}

TEST_F(AdsTest, TheInteractiveConsentScreenCompletesWhenLeftAndFailuresAnswerAsHeadless) {
    std::vector<std::string> results;
    auto done = [&](const std::optional<AdError>& e) {
        results.push_back(std::to_string(engine::Time::frame()) +
                          (e ? " error " + std::to_string(e->code) : " ok"));
    };
    ads().setInteractive(true);
    ads().showConsentFlow(done);  // before initialisation: no screen, the error at once
    stepFrame();
    EXPECT_EQ(results, std::vector<std::string>{"1 error 1001"});
    EXPECT_FALSE(ads().consentFlowOnScreen());

    initialise();  // 2
    ads().showConsentFlow(done);
    stepFrame();  // 3: on screen
    EXPECT_TRUE(ads().consentFlowOnScreen());
    // The second request fails with 1005 in frame 4 and leaves the first screen up, still without
    // a result.
    ads().showConsentFlow(done);  // a second one while the first is up still gets its outcome
    stepFrames(100);
    EXPECT_EQ(results, (std::vector<std::string>{"1 error 1001", "4 error 1005"}));
    // Returns true once, while a screen is up. As with ads, the callback follows a frame later, in
    // 104.
    EXPECT_TRUE(ads().finishConsentFlow());
    EXPECT_FALSE(ads().finishConsentFlow());
    stepFrame();  // 104
    EXPECT_EQ(results.back(), "104 ok");
    EXPECT_FALSE(ads().consentFlowOnScreen());

    // A scripted error is answered on the next frame without a screen, even in interactive mode,
    // so there is nothing for the player to finish.
    ads().script().consentFlow = AdConsentStep{7, Latency{}};
    ads().showConsentFlow(done);
    stepFrame();
    EXPECT_EQ(results.back(), "105 error 7");
    EXPECT_FALSE(ads().consentFlowOnScreen());
}
