/*
 * Checks how the simulated analytics, attribution and haptics SDKs keep and report what they are
 * told. A test calls the shared sim objects, then compares two views of the result: the sim's own
 * lists and the calls held by the recorder. A dropped event stays in both with its reason but is
 * missing from the list of sent names. Ad revenue arrives through a subscription, so that test has
 * to show an ad and step frames before it looks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkFixture.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/ads/Ads.h"
#include "platform/sdk/attribution/Attribution.h"
#include "platform/sdk/gameanalytics/GameAnalytics.h"
#include "platform/sdk/haptics/Haptics.h"

using namespace platform::sdk;
using testsupport::stepFrame;
using testsupport::stepFrames;

namespace {

class AnalyticsTest : public sdktest::SdkTest {
protected:
    // One shown interstitial: a paid impression on the revenue feed.
    void showOneAd() {
        // A second call in the same test finds the ads already initialised, so just the first one
        // spends the extra frame on that answer.
        if (!ads().isInitialized()) {
            ads().initialize();
            stepFrame();
        }
        ads().loadInterstitial("inter");
        stepFrame();
        ads().showInterstitial("inter");
        // 130 frames are a little over two seconds at 60 frames a second, which gives the shown ad
        // time to run before the caller goes on.
        stepFrames(130);
    }
};

TEST_F(AnalyticsTest, DesignEventsAreDroppedBeforeInitialisationAndWhileSubmissionIsOff) {
    auto& ga = gameAnalytics();
    ga.newDesignEvent("Early");
    ga.setCustomId("user-1");
    ga.initialize();
    ga.newDesignEvent("Clear:0007");
    ga.newDesignEvent("Score", 12.5);
    // Switching submission off drops events at the moment of the call; nothing is queued, so
    // "WhileOff" does not turn up once submission is on again.
    ga.setEnabledEventSubmission(false);
    ga.newDesignEvent("WhileOff");
    ga.setEnabledEventSubmission(true);
    ga.newDesignEvent("Back");

    EXPECT_EQ(ga.sentIds(), (std::vector<std::string>{"Clear:0007", "Score", "Back"}));
    // Dropped events keep their place in the list, so the indexes follow the call order: 0
    // "Early", 1 "Clear:0007", 2 "Score", 3 "WhileOff", 4 "Back".
    ASSERT_EQ(ga.events().size(), 5u);
    EXPECT_EQ(ga.events()[0].dropReason, "not initialised");
    EXPECT_EQ(ga.events()[3].dropReason, "submission off");
    EXPECT_EQ(ga.events()[2].value, 12.5);
    const auto designs = recorder().named("gameAnalytics.newDesignEvent");
    ASSERT_EQ(designs.size(), 5u);
    EXPECT_EQ(designs[3].args["dropped"], "submission off");
    EXPECT_FALSE(designs[1].args.contains("dropped"));
    EXPECT_EQ(designs[2].args["value"], 12.5);
}

TEST_F(AnalyticsTest, DimensionsAndTrackingAreKept) {
    // There is no initialize() here: unlike events, these settings are kept before the SDK has
    // started.
    auto& ga = gameAnalytics();
    ga.setCustomDimension01("prdCtrl");
    ga.setCustomDimension02("b");
    ga.setAdvertisingIdTracking(false);
    EXPECT_EQ(ga.customDimension01(), "prdCtrl");
    EXPECT_EQ(ga.customDimension02(), "b");
    EXPECT_EQ(ga.advertisingIdTracking(), false);
    EXPECT_EQ(recorder().last("gameAnalytics.setCustomDimension01")->args["value"], "prdCtrl");
}

TEST_F(AnalyticsTest, AdImpressionsReachBothSdksOnceSubscribed) {
    showOneAd();  // before anyone listens
    auto& ga = gameAnalytics();
    ga.initialize();
    ga.subscribeAdImpressions();
    ga.subscribeAdImpressions();  // a second subscription does not double the reports
    auto& attribution = Attribution::instance("ATTRIBUTIONKEY0123456789ABCDEF01");
    attribution.subscribeAdImpressions();
    showOneAd();
    // A single entry proves two things: the ad shown before the subscription is not replayed, and
    // subscribing twice still gives one report.
    EXPECT_EQ(ga.sentIds(), std::vector<std::string>{"adImpression:interstitial"});
    EXPECT_EQ(attribution.sentNames(), std::vector<std::string>{"adImpression:interstitial"});
    EXPECT_DOUBLE_EQ(attribution.events()[0].revenue, 0.01);
    EXPECT_EQ(recorder().count("attribution.adImpression"), 1u);
}

TEST_F(AnalyticsTest, AttributionKeepsOneInstancePerKeyAndDropsEventsWhileOptedOut) {
    auto& a = Attribution::instance("ATTRIBUTIONKEY0123456789ABCDEF01");
    // Addresses are compared, not contents: callers passing the same key share one object and
    // therefore its opt-out state and events.
    EXPECT_EQ(&a, &Attribution::instance("ATTRIBUTIONKEY0123456789ABCDEF01"));
    EXPECT_NE(&a, &Attribution::instance("OTHERKEY000000000000000000000000"));
    a.connect();
    a.setCustomerUserId("user-1");
    a.sendEvent("Stage_Clear_5");
    a.optOut();
    a.sendEvent("Stage_Clear_10");
    a.optIn();
    a.sendEvent("Stage_Clear_15");
    EXPECT_TRUE(a.connected());
    EXPECT_EQ(a.customerUserId(), "user-1");
    EXPECT_EQ(a.sentNames(), (std::vector<std::string>{"Stage_Clear_5", "Stage_Clear_15"}));
    const auto sent = recorder().named("attribution.sendEvent");
    // The opted-out call is recorded too, at index 1, so three calls stand against two sent names.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].args["dropped"], "opted out");
    EXPECT_EQ(sent[0].args["key"], "ATTR\xE2\x80\xA6") << "the API key is never recorded whole";
}

TEST_F(AnalyticsTest, EveryHapticRequestIsOneSelectionHaptic) {
    haptics().selection();
    haptics().vibrate(40);
    haptics().rumble(100);
    EXPECT_EQ(haptics().selectionCount(), 3u);
    // Requests are stored in call order with their own kind and duration, although all three count
    // as a selection.
    EXPECT_EQ(haptics().requests()[1].kind, "vibrate");
    EXPECT_EQ(haptics().requests()[2].milliseconds, 100);
    EXPECT_EQ(recorder().last("haptics.rumble")->args["ms"], 100);
}

}  // namespace
