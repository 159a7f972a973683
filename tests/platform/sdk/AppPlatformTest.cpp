/*
 * Exercises the simulated app platform: remote config, dependency check, installation token,
 * analytics and crash switches. A test first scripts what the pretend server will answer, then
 * makes requests that return futures, and steps frames until those resolve. Config values take two
 * separate steps to become visible, a fetch and then an activation, and defaults answer for keys
 * that have no active value. The scripted steps are used up in request order, so the order of the
 * calls decides which answer each one gets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/core/Time.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/appplatform/AppPlatform.h"

using namespace platform::sdk;
using testsupport::stepFrame;
using testsupport::stepFrames;

namespace {

class AppPlatformTest : public sdktest::SdkTest {
protected:
    // Bound while the fixture is being built, before SetUp() calls resetAll(), so a reset has to
    // clear this object in place; replacing it would leave the reference dangling.
    AppPlatform& app = appPlatform();
};

// Counts how often a future resolves, and in which frame it first did.
template <typename T>
struct Watch {
    // The callback registered below holds this object's address, so a Watch must stay where it is,
    // neither copied nor destroyed, for as long as its future can still resolve.
    int count = 0;
    // -1 means not resolved yet, because 0 is a real frame number.
    int64_t frame = -1;
    explicit Watch(const engine::Future<T>& f) {
        f.onReady([this](const T&) {
            ++count;
            if (frame < 0) frame = engine::Time::frame();
        });
    }
};

TEST_F(AppPlatformTest, RemoteConfigReadsActiveThenDefaultThenEmpty) {
    // These values sit on the pretend server; getString() does not see them until a fetch and an
    // activation have both completed.
    app.script().remoteValues = {{"masterEnv", "stg"}, {"other", "x"}};
    app.setDefaults({{"masterEnv", "prd"}, {"onlyDefault", "d"}});
    EXPECT_EQ(app.getString("masterEnv"), "prd");
    EXPECT_EQ(app.lastFetchStatus(), FetchStatus::Pending);

    auto fetched = app.fetch(0);
    Watch<bool> fw(fetched);
    EXPECT_EQ(fw.count, 0) << "never inside the call";
    EXPECT_EQ(app.lastFetchStatus(), FetchStatus::Pending);
    stepFrame();
    ASSERT_TRUE(fetched.ready());
    EXPECT_TRUE(fetched.value());
    EXPECT_EQ(app.lastFetchStatus(), FetchStatus::Success);
    EXPECT_EQ(app.getString("masterEnv"), "prd") << "fetched values wait for activation";

    auto activated = app.activate();
    stepFrame();
    ASSERT_TRUE(activated.ready());
    EXPECT_TRUE(activated.value());
    EXPECT_EQ(app.getString("masterEnv"), "stg");
    EXPECT_EQ(app.getString("onlyDefault"), "d");
    EXPECT_EQ(app.getString("missing"), "");

    // Activation reports whether it put new values in place. No fetch has completed since the last
    // one, so it resolves with false, which is not an error.
    auto again = app.activate();
    stepFrame();
    EXPECT_FALSE(again.value()) << "nothing new to activate";
}

TEST_F(AppPlatformTest, UnavailableDependenciesFailEveryRequestButDefaultsStillAnswer) {
    // With two frames of latency, a check asked in frame 0 is still open after the first step and
    // answered by the second.
    app.script().dependencies.push(DependencyStep{DependencyStatus::Unavailable, Latency::inFrames(2)});
    app.script().remoteValues = {{"masterEnv", "stg"}};
    app.setDefaults({{"masterEnv", "prd"}});
    auto deps = app.checkAndFixDependencies();
    stepFrame();
    EXPECT_FALSE(deps.ready());
    stepFrame();
    ASSERT_TRUE(deps.ready());
    EXPECT_EQ(deps.value(), DependencyStatus::Unavailable);

    // The requests still resolve when the dependencies are unavailable, each with its failing
    // value: false, false and an empty token. A caller waiting on them is not left hanging.
    auto fetched = app.fetch(0);
    auto activated = app.activate();
    auto token = app.getInstallationToken();
    stepFrame();
    EXPECT_FALSE(fetched.value());
    EXPECT_EQ(app.lastFetchStatus(), FetchStatus::Failure);
    EXPECT_FALSE(activated.value());
    EXPECT_EQ(token.value(), "");
    EXPECT_EQ(app.getString("masterEnv"), "prd");
}

TEST_F(AppPlatformTest, EveryRequestResolvesExactlyOnceUnlessScriptedNever) {
    // The last argument is how many requests a step serves. The first fetch takes the failure, the
    // second the endless wait, and the third falls through to the normal answer.
    app.script().fetch.push(FetchStep{false, Latency::inSeconds(0.5)}, 1);
    app.script().fetch.push(FetchStep{true, Latency::forever()}, 1);
    Watch<DependencyStatus> deps(app.checkAndFixDependencies());
    Watch<bool> failedFetch(app.fetch(0));
    Watch<bool> neverFetch(app.fetch(0));
    Watch<bool> laterFetch(app.fetch(0));
    Watch<bool> activate(app.activate());
    Watch<std::string> token(app.getInstallationToken());
    engine::Time::setTimeScale(0);  // the sims run on the unscaled clock
    // 1800 frames are 30 seconds, far beyond the longest finite latency, so a count of 1 also
    // shows that nothing resolves a second time. The failed fetch was asked in frame 0 with 0.5 s,
    // hence frame 30.
    stepFrames(60 * 30);
    EXPECT_EQ(deps.count, 1);
    EXPECT_EQ(failedFetch.count, 1);
    EXPECT_EQ(failedFetch.frame, 30);
    EXPECT_EQ(neverFetch.count, 0);
    EXPECT_EQ(laterFetch.count, 1);
    EXPECT_EQ(activate.count, 1);
    EXPECT_EQ(token.count, 1);
    // The never-answered fetch keeps the status pending, as a hung request would.
    EXPECT_EQ(app.lastFetchStatus(), FetchStatus::Pending);
}

TEST_F(AppPlatformTest, AFetchWithinTheCacheAgeIsAnsweredFromTheCache) {
    app.script().remoteValues = {{"k", "v1"}};
    app.fetch(0);
    stepFrame();
    app.activate();
    stepFrame();
    app.script().remoteValues = {{"k", "v2"}};
    app.script().fetch.push(FetchStep{false, Latency{}});  // the server would fail now
    // The last good fetch is only a few frames old, well inside 3600 seconds, so the scripted
    // failure is not consulted. An allowed age of 0 below rules the cache out, and the failure
    // comes through.
    auto cached = app.fetch(3600);
    stepFrame();
    EXPECT_TRUE(cached.value());
    EXPECT_EQ(recorder().last("appPlatform.fetchCompleted")->args["fromCache"], true);
    auto fresh = app.fetch(0);
    stepFrame();
    EXPECT_FALSE(fresh.value());
    EXPECT_EQ(app.lastFetchStatus(), FetchStatus::Failure);
}

TEST_F(AppPlatformTest, AnalyticsCrashAndTokenCalls) {
    app.setUserId("user-1");
    app.setUserProperty("target_master", "prdCtrl");
    app.logEvent("Ads_Interstitial");
    // Switching collection off affects later events only: "Ads_Interstitial" stays in the sent
    // names, while "Ads_Reward" is recorded with the reason it was dropped.
    app.setAnalyticsCollectionEnabled(false);
    app.logEvent("Ads_Reward");
    app.setCrashCollectionEnabled(false);
    app.testCrash();  // logs only: the test goes on
    EXPECT_EQ(app.userId(), "user-1");
    EXPECT_EQ(app.userProperties().at("target_master"), "prdCtrl");
    EXPECT_EQ(app.sentEventNames(), std::vector<std::string>{"Ads_Interstitial"});
    EXPECT_EQ(recorder().last("appPlatform.logEvent")->args["dropped"], "collection off");
    EXPECT_EQ(app.crashCollection(), false);
    EXPECT_EQ(app.testCrashes(), 1);

    app.script().token.push(TokenStep{true, "installation-token-abcdef", Latency{}});
    auto token = app.getInstallationToken();
    stepFrame();
    EXPECT_EQ(token.value(), "installation-token-abcdef");
    // The caller gets the whole token, but the recorder keeps just its first four characters and
    // an ellipsis.
    EXPECT_EQ(recorder().last("appPlatform.installationToken")->args["token"], "inst\xE2\x80\xA6");
}

TEST_F(AppPlatformTest, ScriptSectionIsRead) {
    ASSERT_TRUE(applyScriptText(R"({"appPlatform": {
        "dependencies": {"status": "unavailable"},
        "fetch": [{"success": false, "times": 1, "frames": 4}],
        "token": {"success": false},
        "remoteValues": {"masterEnv": "dev", "ignored": 3}
    }})"));
    // The script gives the dependency step no latency, so it is answered after the usual single
    // frame.
    auto deps = app.checkAndFixDependencies();
    stepFrame();
    EXPECT_EQ(deps.value(), DependencyStatus::Unavailable);
    // The script gives this key the number 3. Remote values are strings, so the entry is left out
    // and the rest of the section still applies.
    EXPECT_EQ(app.script().remoteValues.count("ignored"), 0u);
    EXPECT_EQ(app.script().remoteValues.at("masterEnv"), "dev");
}

}  // namespace
