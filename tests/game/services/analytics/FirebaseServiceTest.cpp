// Remote configuration over the simulated app platform SDK: when it counts as ready, its 10-s
// fallback, the environment name it may give, and the collection switches.
#include <gtest/gtest.h>

#include <string>

#include "game/base/LogCapture.h"
#include "game/services/AdServicesFixture.h"

namespace {

using namespace ads_services_test;
namespace sdk = platform::sdk;

// Tests here mostly build their own FirebaseService, so each can script the SDK first and then
// choose when, or whether, to start it.
class FirebaseServiceTest : public AdServicesTest {
protected:
    // Starts the SDK and one wait; gives the frame count until the wait ended (-1: not in time).
    int FramesUntilReady(FirebaseService& firebase, int maxFrames) {
        firebase.InitFirebaseSDK();
        bool done = false;
        // The coroutine gets its pointers as parameters, which are copied into its frame; captures
        // would live in the lambda object instead.
        auto wait = [](FirebaseService* f, bool* done) -> engine::Task<void> {
            co_await f->RemoteConfigsReady();
            *done = true;
        };
        engine::task::start(wait(&firebase, &done));
        // No frame has run since InitFirebaseSDK, so the count also covers the SDK start.
        const int64_t start = engine::Time::frame();
        if (!app_->runUntil([&] { return done; }, maxFrames)) return -1;
        return static_cast<int>(engine::Time::frame() - start);
    }
};

TEST_F(FirebaseServiceTest, ReadyOnlyOnceTheFetchedValuesAreActive) {
    sdk::appPlatform().script().remoteValues["masterEnv"] = "stg";
    FirebaseService firebase;
    firebase.InitFirebaseSDK();
    bool done = false;
    std::string seenAtReady;
    auto wait = [](FirebaseService* f, bool* done, std::string* seen) -> engine::Task<void> {
        // The value is read in the same coroutine, directly after the wait. Reading it from the
        // test body later could hide a wait that ends before the values are active.
        co_await f->RemoteConfigsReady();
        *seen = f->GetRemoteConfigValue("masterEnv");
        *done = true;
    };
    engine::task::start(wait(&firebase, &done, &seenAtReady));
    ASSERT_TRUE(app_->runUntil([&] { return done; }, 30));
    EXPECT_EQ(seenAtReady, "stg") << "the environment read right after the wait";
    EXPECT_EQ(sdk::recorder().count("appPlatform.getInstallationToken"), 1u);
    EXPECT_EQ(sdk::recorder().last("appPlatform.fetch")->args["cacheAgeSeconds"], 0.0);
}

// The environment name becomes part of the address the master data is fetched from, so remote
// configuration must be ready before the first fetch. The name is also kept in the profile and
// sent as a user property.
TEST_F(FirebaseServiceTest, ChosenEnvironmentSelectsTheMasterAddress) {
    sdk::appPlatform().script().remoteValues["masterEnv"] = "stg";
    ASSERT_TRUE(StartServices(60));
    ASSERT_FALSE(fetched_.empty());
    EXPECT_EQ(fetched_.front(), "mem://version/stg/version");
    EXPECT_EQ(Info().MasterEnv, "stg");
    EXPECT_EQ(sdk::appPlatform().userProperties().at("target_master"), "stg");
}

TEST_F(FirebaseServiceTest, UnreachableConfigurationGivesUpAfterTenSecondsWithTheDefault) {
    sdk::FetchStep failing;
    failing.success = false;
    sdk::appPlatform().script().fetch.push(failing);
    FirebaseService firebase;
    // Ten seconds are 600 frames. The limit of 720 lets a late fallback be measured, while a wait
    // that never ends gives -1 and fails as well.
    EXPECT_NEAR(FramesUntilReady(firebase, 60 * 12), 600, 1);
    EXPECT_EQ(firebase.GetRemoteConfigValue("masterEnv"), "prd");

    // Later waits end at once.
    bool again = false;
    auto wait = [](FirebaseService* f, bool* done) -> engine::Task<void> {
        co_await f->RemoteConfigsReady();
        *done = true;
    };
    engine::task::start(wait(&firebase, &again));
    // No frame runs between start and check, so the wait must finish without suspending once the
    // fallback has been taken.
    EXPECT_TRUE(again);
}

// Here the chain stops one step earlier, at the dependency check. The fallback has to cover this
// too, or start-up would wait forever for a fetch that is never made.
TEST_F(FirebaseServiceTest, UnavailableDependenciesGiveUpAfterTenSecondsWithTheDefault) {
    sdk::DependencyStep unavailable;
    unavailable.status = sdk::DependencyStatus::Unavailable;
    sdk::appPlatform().script().dependencies.push(unavailable);
    FirebaseService firebase;
    EXPECT_NEAR(FramesUntilReady(firebase, 60 * 12), 600, 1);
    EXPECT_EQ(firebase.GetRemoteConfigValue("masterEnv"), "prd");
    EXPECT_EQ(sdk::recorder().count("appPlatform.fetch"), 0u);
}

TEST_F(FirebaseServiceTest, LateFetchStillActivatesItsValues) {
    sdk::appPlatform().script().remoteValues["masterEnv"] = "testA";
    sdk::FetchStep slow;
    // Two seconds longer than the fallback, so the wait ends first with the default and the answer
    // arrives afterwards.
    slow.latency = sdk::Latency::inSeconds(12);
    sdk::appPlatform().script().fetch.push(slow);
    FirebaseService firebase;
    EXPECT_NEAR(FramesUntilReady(firebase, 60 * 12), 600, 1);
    EXPECT_EQ(firebase.GetRemoteConfigValue("masterEnv"), "prd");
    // Brings the total to about 13 s, past the 12 s fetch. Giving up ends only the wait, not the
    // fetch, so the value may change from "prd" to "testA" while the game runs.
    RunSeconds(3);
    EXPECT_EQ(firebase.GetRemoteConfigValue("masterEnv"), "testA");
}

// The name ends up in the master address, so only known names are let through. The match is exact:
// different case, a trailing line break or an unlisted test name all give "prd".
TEST_F(FirebaseServiceTest, EnvironmentNamesOutsideTheKnownOnesFallBackToPrdAndAreLogged) {
    struct Case {
        const char* remote;
        const char* expected;
        bool logged;
    };
    const Case cases[] = {
        {"prd", "prd", false},
        {"stg", "stg", false},
        {"dev", "dev", false},
        {"testO", "testO", false},
        {"prdCtrl", "prdCtrl", false},  // the player service maps it
        {"../../etc", "prd", true},
        {"PRD", "prd", true},
        {"testP", "prd", true},
        {"prd\n", "prd", true},
        {"", "prd", false},
    };
    // InitFirebaseSDK is not called; the test drives fetch and activate on the SDK itself, so each
    // value can be swapped without a new start.
    FirebaseService firebase;
    for (const Case& c : cases) {
        sdk::appPlatform().script().remoteValues["masterEnv"] = c.remote;
        sdk::appPlatform().fetch(0);
        app_->runFrames(2);
        // A fetched value is not visible until it is activated, and each step answers in a later
        // frame, hence the frames run after both.
        sdk::appPlatform().activate();
        app_->runFrames(2);
        // Starts after the SDK steps, so it holds only what the read itself logs.
        LogCapture log;
        EXPECT_EQ(firebase.GetRemoteConfigValue("masterEnv"), c.expected) << c.remote;
        const std::string out = log.Take();
        EXPECT_EQ(out.find("names no known environment") != std::string::npos, c.logged) << c.remote << out;
        // The single line break must be the last character. For "prd\n" this means the value
        // cannot be logged raw, as its own break would add a second line.
        EXPECT_EQ(out.find('\n'), out.empty() ? std::string::npos : out.size() - 1) << "one line";
    }
    // Other keys pass unchecked.
    sdk::appPlatform().script().remoteValues["other"] = "anything";
    sdk::appPlatform().fetch(0);
    app_->runFrames(2);
    sdk::appPlatform().activate();
    app_->runFrames(2);
    EXPECT_EQ(firebase.GetRemoteConfigValue("other"), "anything");
}

// The switches are tried on a service whose SDK start was never called, so they have to work
// without it. One sharing choice sets both crash and analytics collection.
TEST_F(FirebaseServiceTest, CollectionSwitchesAndAdEvents) {
    FirebaseService firebase;
    firebase.SetShareMyData(false);
    EXPECT_EQ(sdk::appPlatform().crashCollection(), false);
    EXPECT_EQ(sdk::appPlatform().analyticsCollection(), false);
    firebase.SetShareMyData(true);
    EXPECT_EQ(sdk::appPlatform().crashCollection(), true);
    EXPECT_EQ(sdk::appPlatform().analyticsCollection(), true);
    firebase.SendAdEvent(AdsType::Interstitial);
    EXPECT_EQ(sdk::appPlatform().sentEventNames(), (std::vector<std::string>{"Ads_Interstitial"}));
}

// The SDK's dependency answer comes some frames after the request, and by then the service may be
// gone. A callback that still went ahead would go on to set the defaults, so a count of 0 shows it
// stopped.
TEST_F(FirebaseServiceTest, DestroyedServiceIgnoresLateSdkAnswers) {
    auto firebase = std::make_unique<FirebaseService>();
    firebase->InitFirebaseSDK();
    firebase.reset();
    app_->runFrames(5);  // the dependency answer arrives for nobody
    EXPECT_EQ(sdk::recorder().count("appPlatform.setDefaults"), 0u);
}

}  // namespace
