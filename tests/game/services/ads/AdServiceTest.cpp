// The ad service over the simulated ad SDK: how every rewarded and interstitial request ends, the
// full-screen ad gate, the load back-off and the banner.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/base/time/QFTimeUtil.h"
#include "game/services/AdServicesFixture.h"

namespace {

using namespace ads_services_test;
namespace sdk = platform::sdk;

// What a request's caller saw.
struct Seen {
    int success = 0;
    int failed = 0;
    int willShow = 0;
    // Set by the success and failure actions alone, so it marks when the request ended, not when
    // will-show came. If neither runs it stays at -1, far from the start frame, and the timing
    // check fails as well.
    int64_t endFrame = -1;
    // Volumes run from 0 upwards, so -1 means will-show never ran and cannot be mistaken for a
    // muted 0.
    float bgmAtWillShow = -1;
};

// Shared helpers for the request tests. A Seen is handed over by reference and filled in by
// callbacks during later frames, so it has to outlive the frames the test runs after the request.
class AdServiceTest : public AdServicesTest {
protected:
    // The profile's volumes differ from the audio manager's start value of 1.
    void UseProfileVolumes() {
        // The two values also differ from each other, so a restore that swapped music and effects
        // would show. Only the profile is changed here; the audio manager is not called.
        Info().BgmVolume = 0.6f;
        Info().SeVolume = 0.4f;
    }

    // Builds a caller action that adds one to the given counter and notes the current frame. It
    // keeps raw pointers, and n normally points into the same Seen. A second call would overwrite
    // the frame but still show up in the count.
    std::function<void()> Count(int* n, Seen* seen) {
        return [n, seen] {
            ++*n;
            seen->endFrame = engine::Time::frame();
        };
    }

    // Passes no early-close action, so an ad closed before its reward counts in seen.failed.
    // TheEarlyCloseActionTakesOnlyACloseBeforeTheReward covers the call with a fourth argument.
    void RequestReward(Seen& seen) {
        Service::Ad()->ShowRewardVideoAd(Count(&seen.success, &seen), Count(&seen.failed, &seen),
                                         [this, &seen] {
                                             ++seen.willShow;
                                             // The volume has to be read inside the callback: once
                                             // the request is over the profile's volumes are back
                                             // and the mute can no longer be seen.
                                             seen.bgmAtWillShow = audio_->BgmVolume();
                                         });
    }

    void RequestInterstitial(Seen& seen) {
        Service::Ad()->ShowFullScreenAd(Count(&seen.success, &seen), Count(&seen.failed, &seen),
                                        [this, &seen] {
                                            ++seen.willShow;
                                            seen.bgmAtWillShow = audio_->BgmVolume();
                                        });
    }

    // Holds only after UseProfileVolumes, whose numbers it repeats; change both together.
    void ExpectVolumesRestored() {
        EXPECT_FLOAT_EQ(audio_->BgmVolume(), 0.6f);
        EXPECT_FLOAT_EQ(audio_->SeVolume(), 0.4f);
    }
};

// A load step that ends in a load failure. Pushed with a count of 0 it applies to every later load
// until the script is cleared; with a count of n it answers n loads.
sdk::AdLoadStep NoFill() {
    sdk::AdLoadStep step;
    step.fill = false;
    return step;
}

sdk::AdShowStep ShowWith(sdk::AdShowResult result) {
    sdk::AdShowStep step;
    step.result = result;
    return step;
}

// Will-show comes with the show call; the ad itself appears only after `seconds`.
sdk::AdShowStep DisplayedAfter(double seconds) {
    sdk::AdShowStep step;
    step.displayLatency = sdk::Latency::inSeconds(seconds);
    return step;
}

// ---- Rewarded requests: one case per way a request can end ------------------------------------

struct RewardCase {
    const char* name;
    // May be null, which leaves the SDK's default show: on screen after a frame, closed 2 s later.
    std::function<void()> script;  // scripts the SDK before the request
    bool startAds;                 // the SDK is started (and a rewarded ad loaded)
    bool loads = true;             // rewarded loads fill
    float timeoutParam = 5;        // "reward_video_ad_result_timeout"
    // Exactly one of success and failed is 1 in each row, which is what the test's name promises.
    // willShow is counted apart because a request can pass will-show and still fail.
    int success, failed, willShow;
    double endsAfter;  // seconds from the request to the caller's action, 0 = inside the call
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// RewardCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardedFlowTest : public AdServiceTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedFlowTest, EndsInExactlyOneCallerAction) {
    const RewardCase& c = GetParam();
    // Goes into the model the master files are served from, so it must come before StartServices
    // loads them. After the start, SetParameter is the one that changes the values in use.
    SetParamIn(remoteGame_, "reward_video_ad_result_timeout", c.timeoutParam);
    // Scripted before InitSdk, because the first rewarded load belongs to the SDK's start.
    if (!c.loads) sdk::ads().script().load.push(NoFill(), 0, kRewardUnit);
    ASSERT_TRUE(StartServices());
    // StartAll would not do here: it waits for a rewarded ad to be ready, which never happens in
    // the case whose loads do not fill.
    if (c.startAds) {
        Service::Ad()->InitSdk(nullptr);
        ASSERT_TRUE(app_->runUntil([] { return Service::Ad()->IsMaxInitialized(); }, 10));
        // Gives the first load time to report, so that readiness can be compared with what the
        // case expects.
        app_->runFrames(2);
        EXPECT_EQ(Service::Ad()->IsRewardReady(), c.loads);
    }
    UseProfileVolumes();
    if (c.script) c.script();

    Seen seen;
    const int64_t start = engine::Time::frame();
    RequestReward(seen);
    // Much longer than the slowest case, which ends after 14 s, so a second action or a late
    // time-out would still be counted.
    RunSeconds(30);

    EXPECT_EQ(seen.success, c.success);
    EXPECT_EQ(seen.failed, c.failed);
    EXPECT_EQ(seen.willShow, c.willShow);
    if (c.willShow) {
        EXPECT_FLOAT_EQ(seen.bgmAtWillShow, 0.0f) << "muted before the caller's will-show";
    }
    // Seconds become frames at 60 a second, with two frames of slack. ShownAndRewarded expects 2 +
    // 1/60 s, which is 121 frames; a refusal inside the call expects 0.
    EXPECT_NEAR(static_cast<double>(seen.endFrame - start), c.endsAfter * 60, 2.0);
    ExpectVolumesRestored();
    EXPECT_EQ(sdk::ads().fullScreenAdOnScreen().has_value(), false);
}

// The display-time cases add the 2 s on screen to the delay: 7 + 2 s is 540 frames and 12 + 2 s is
// 840, both past will-show and so not cut short. The last two rows fail inside the call, without
// will-show. GoogleTest needs the generated names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedFlowTest,
    ::testing::Values(
        // Displayed after a frame, rewarded and hidden 2 s later.
        RewardCase{"ShownAndRewarded", nullptr, true, true, 5, 1, 0, 1, 2.0 + 1.0 / 60},
        RewardCase{"ClosedEarly",
                   [] { sdk::ads().script().show.push(ShowWith(sdk::AdShowResult::ClosedEarly), 1); }, true,
                   true, 5, 0, 1, 1, 2.0 + 1.0 / 60},
        RewardCase{"DisplayFailure",
                   [] { sdk::ads().script().show.push(ShowWith(sdk::AdShowResult::DisplayFailed), 1); }, true,
                   true, 5, 0, 1, 1, 1.0 / 60},
        // Will-show before the time-out, the ad on screen only after it: the reward still comes, once.
        RewardCase{"DisplayedAfterTheTimeout", [] { sdk::ads().script().show.push(DisplayedAfter(7), 1); },
                   true, true, 5, 1, 0, 1, 7.0 + 2.0},
        RewardCase{"DisplayedAfterTheDefaultTimeout",
                   [] { sdk::ads().script().show.push(DisplayedAfter(12), 1); }, true, true, 0, 1, 0, 1,
                   12.0 + 2.0},
        RewardCase{"NotReady", nullptr, true, false, 5, 0, 1, 0, 0},
        RewardCase{"SdkNotInitialised", nullptr, false, true, 5, 0, 1, 0, 0}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

// A caller that passes the early-close action hears "closed before the reward" apart from "not
// shown": that close runs it instead of onFailed; every way of not showing is still onFailed.
TEST_F(AdServiceTest, TheEarlyCloseActionTakesOnlyACloseBeforeTheReward) {
    // The cases share one running service instead of starting afresh, so each also checks that the
    // one before left nothing behind.
    ASSERT_TRUE(StartAll());
    UseProfileVolumes();
    struct Case {
        const char* what;
        std::function<void()> script;
        int success, failed, closedEarly;
    };
    const Case cases[] = {
        {"closed before the reward",
         [] { sdk::ads().script().show.push(ShowWith(sdk::AdShowResult::ClosedEarly), 1); }, 0, 0, 1},
        {"display failed",
         [] { sdk::ads().script().show.push(ShowWith(sdk::AdShowResult::DisplayFailed), 1); }, 0, 1, 0},
        {"rewarded", nullptr, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each show uses up the loaded ad, so the next case has to wait for the reload, here for
        // at most 5 s of frames.
        ASSERT_TRUE(app_->runUntil([] { return Service::Ad()->IsRewardReady(); }, 60 * 5));
        if (c.script) c.script();
        Seen seen;
        int closedEarly = 0;
        // The fourth argument is the early-close action. Will-show is null, so this also covers a
        // caller that does not want to hear of it.
        Service::Ad()->ShowRewardVideoAd(Count(&seen.success, &seen), Count(&seen.failed, &seen), nullptr,
                                         [&closedEarly] { ++closedEarly; });
        RunSeconds(5);
        EXPECT_EQ(seen.success, c.success);
        EXPECT_EQ(seen.failed, c.failed);
        // Checked together with seen.failed: a close before the reward must give 1 here and 0
        // there, a display failure the reverse.
        EXPECT_EQ(closedEarly, c.closedEarly);
        ExpectVolumesRestored();
    }
}

TEST_F(AdServiceTest, RewardedAdOnScreenLongerThanTheTimeoutStillPays) {
    ASSERT_TRUE(StartAll());
    sdk::AdShowStep longAd;
    longAd.displaySeconds = 8;  // the time-out is 5 s
    sdk::ads().script().show.push(longAd, 1);
    Seen seen;
    RequestReward(seen);
    // One second past the time-out with the ad still on screen: neither action may have run yet.
    RunSeconds(6);
    EXPECT_EQ(seen.success + seen.failed, 0);
    // Brings the total to 10 s, beyond the 8 s display, so the ad has closed and paid.
    RunSeconds(4);
    EXPECT_EQ(seen.success, 1);
    EXPECT_EQ(seen.failed, 0);
}

TEST_F(AdServiceTest, LateLoadFailureDoesNotReachAFinishedRequest) {
    ASSERT_TRUE(StartAll());
    UseProfileVolumes();
    // Every reload from now on fails (and is retried with the back-off).
    sdk::ads().script().load.push(NoFill(), 0, kRewardUnit);

    // This request uses the ad that StartAll loaded, so the failing script touches only the
    // reloads after it.
    Seen rewarded;
    RequestReward(rewarded);
    RunSeconds(3);
    ASSERT_EQ(rewarded.success, 1);

    sdk::ads().script().show.push(ShowWith(sdk::AdShowResult::DisplayFailed), 1);
    // Lets the pending retry fill. The failed reload after the first ad waits 2 s, so the 3 s run
    // below is enough for the next ad to be ready.
    sdk::ads().script().load.clear();
    RunSeconds(3);  // the reload after the reward fills again
    ASSERT_TRUE(Service::Ad()->IsRewardReady());
    sdk::ads().script().load.push(NoFill(), 0, kRewardUnit);
    Seen failedShow;
    RequestReward(failedShow);
    RunSeconds(20);  // display failure, then failed reloads at 2, 4 and 8 s
    // The back-off waits add up to 2 + 4 + 8 = 14 s, so those retries fit into the 20 s. The
    // recorder also holds failures from the first half of the test, hence a lower bound and not an
    // exact count.
    EXPECT_GE(Calls("ads.rewarded.loadFailed").size(), 3u);
    // The first request is checked again at the very end, since load failures have been arriving
    // since it finished and none may reach its failure action.
    EXPECT_EQ(rewarded.success, 1);
    EXPECT_EQ(rewarded.failed, 0);
    EXPECT_EQ(failedShow.failed, 1);
    EXPECT_EQ(failedShow.success, 0);
    ExpectVolumesRestored();
}

// Past will-show the time-out never ends a request, however late the ad appears, and a request
// made after it starts afresh.
TEST_F(AdServiceTest, RequestsPastWillShowEndOnlyByTheirAd) {
    ASSERT_TRUE(StartAll());
    // The count of 2 covers both passes of the loop, so the second request meets the same slow ad
    // as the first.
    sdk::ads().script().show.push(DisplayedAfter(7), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Service::Ad()->IsRewardReady());
        Seen seen;
        const int64_t start = engine::Time::frame();
        RequestReward(seen);
        RunSeconds(6);
        EXPECT_EQ(seen.success + seen.failed, 0);
        RunSeconds(4);
        EXPECT_EQ(seen.success, 1);
        EXPECT_EQ(seen.failed, 0);
        // 7 s until the ad appears plus 2 s on screen make 9 s, or 540 frames, in both passes.
        // Time left over from the first request would shift the second.
        EXPECT_NEAR(static_cast<double>(seen.endFrame - start), 9 * 60, 2);
        // Time for the reload, because the next pass asserts readiness without waiting for it.
        RunSeconds(1);
    }
}

TEST_F(AdServiceTest, SecondRewardedRequestWhileOneIsOnItsWayFailsAndLeavesTheFirstAlone) {
    ASSERT_TRUE(StartAll());
    Seen first, second;
    RequestReward(first);
    RequestReward(second);
    // Checked before any frame runs: the refusal comes inside the second call, while the first
    // request is still open.
    EXPECT_EQ(second.failed, 1);
    RunSeconds(3);
    EXPECT_EQ(first.success, 1);
    EXPECT_EQ(first.failed, 0);
    EXPECT_EQ(second.success, 0);
    EXPECT_EQ(second.failed, 1);
}

TEST_F(AdServiceTest, ShowingSendsTheAdsEventsOnceAndHandsTheUnitToTheSdk) {
    ASSERT_TRUE(StartAll());
    sdk::gameAnalytics().initialize();
    Seen rewarded, inter;
    RequestReward(rewarded);
    // Lets the rewarded ad close before the interstitial is asked for, so the two full-screen ads
    // do not overlap and the event order is fixed.
    RunSeconds(3);
    RequestInterstitial(inter);
    RunSeconds(3);
    // Both services get one event per show, in show order, but spelled differently: a colon for
    // one and an underscore for the other.
    EXPECT_EQ(sdk::gameAnalytics().sentIds(), (std::vector<std::string>{"Ads:Reward", "Ads:Interstitial"}));
    EXPECT_EQ(sdk::appPlatform().sentEventNames(),
              (std::vector<std::string>{"Ads_Reward", "Ads_Interstitial"}));
    ASSERT_EQ(Calls("ads.showRewarded").size(), 1u);
    EXPECT_EQ(Calls("ads.showRewarded")[0].args["unit"], kRewardUnit);
    ASSERT_EQ(Calls("ads.showInterstitial").size(), 1u);
    EXPECT_EQ(Calls("ads.showInterstitial")[0].args["unit"], kInterUnit);
}

// ---- Interstitials ---------------------------------------------------------------------------

struct InterCase {
    const char* name;
    std::function<void()> script;
    float rate;
    bool loads;
    int success, failed, willShow;
    double endsAfter;
    // True only where the ad was really displayed and closed; a display failure after will-show
    // does not count as an ad watched.
    bool setsLastAdTime;
};

void PrintTo(const InterCase& c, std::ostream* os) {
    *os << c.name;
}

class InterstitialFlowTest : public AdServiceTest, public ::testing::WithParamInterface<InterCase> {};

TEST_P(InterstitialFlowTest, EndsInExactlyOneCallerAction) {
    const InterCase& c = GetParam();
    SetParamIn(remoteGame_, "fullscreen_ad_rate", c.rate);
    // Limited to the interstitial unit on purpose: StartAll waits for a rewarded ad, so a script
    // for all units would make the start itself fail.
    if (!c.loads) sdk::ads().script().load.push(NoFill(), 0, kInterUnit);
    ASSERT_TRUE(StartAll());
    UseProfileVolumes();
    if (c.script) c.script();

    Seen seen;
    const int64_t start = engine::Time::frame();
    // Taken before the request, so a close at any later moment gives a last-ad time no smaller
    // than this.
    const int64_t now = QFTimeUtil::GetNow();
    RequestInterstitial(seen);
    RunSeconds(20);

    EXPECT_EQ(seen.success, c.success);
    EXPECT_EQ(seen.failed, c.failed);
    EXPECT_EQ(seen.willShow, c.willShow);
    // Volumes are compared only when will-show came, unlike in the rewarded test, which checks
    // them for every ending.
    if (c.willShow) {
        EXPECT_FLOAT_EQ(seen.bgmAtWillShow, 0.0f);
        ExpectVolumesRestored();
    }
    EXPECT_NEAR(static_cast<double>(seen.endFrame - start), c.endsAfter * 60, 2.0);
    if (c.setsLastAdTime) {
        EXPECT_GE(Info().LastFullScreenAdWatchedAt, now);
        // Not saved by the close itself: the stored row still has no last-ad time.
        DBModel stored;
        // A separate model reads the row from the database, because the shared one already holds
        // the new time in memory.
        ASSERT_TRUE(stored.Player.CacheFromDB());
        EXPECT_EQ(stored.Player.PlayerInfo.Value()->LastFullScreenAdWatchedAt, 0);
    } else {
        EXPECT_EQ(Info().LastFullScreenAdWatchedAt, 0);
    }
}

// The gate case sets the rate to 0 and the others to 1, so chance plays no part. The 12 s delay
// plus 2 s on screen ends at 14 s, inside the 20 s the test runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialFlowTest,
    ::testing::Values(
        InterCase{"ShownAndClosed", nullptr, 1, true, 1, 0, 1, 2.0 + 1.0 / 60, true},
        InterCase{"RefusedByTheGate", nullptr, 0, true, 0, 1, 0, 0, false},
        InterCase{"NotReady", nullptr, 1, false, 0, 1, 0, 0, false},
        InterCase{"DisplayFailure",
                  [] { sdk::ads().script().show.push(ShowWith(sdk::AdShowResult::DisplayFailed), 1); }, 1,
                  true, 0, 1, 1, 1.0 / 60, false},
        InterCase{"DisplayedAfterTheTimeout", [] { sdk::ads().script().show.push(DisplayedAfter(12), 1); }, 1,
                  true, 1, 0, 1, 12.0 + 2.0, true}),
    [](const ::testing::TestParamInfo<InterCase>& info) { return std::string(info.param.name); });

TEST_F(AdServiceTest, SecondInterstitialWhileOneIsOnItsWayFailsAndLeavesTheFirstAlone) {
    ASSERT_TRUE(StartAll());
    Seen first, second;
    RequestInterstitial(first);
    RequestInterstitial(second);
    EXPECT_EQ(second.failed, 1);
    RunSeconds(3);
    EXPECT_EQ(first.success, 1);
    EXPECT_EQ(first.failed, 0);
    EXPECT_EQ(second.success, 0);
}

TEST_F(AdServiceTest, SingleCallbackInterstitialRunsItOnceEitherWay) {
    ASSERT_TRUE(StartAll());
    int calls = 0;
    // The one-argument form does not tell its caller whether an ad was shown. The first call runs
    // the action after the ad closes; the second, refused at rate 0, runs it before returning, so
    // no frames are needed.
    Service::Ad()->ShowFullScreenAd([&] { ++calls; });
    RunSeconds(3);
    EXPECT_EQ(calls, 1);
    SetParameter("fullscreen_ad_rate", 0);
    Service::Ad()->ShowFullScreenAd([&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

// ---- The full-screen ad gate ------------------------------------------------------------------

TEST_F(AdServiceTest, GateWaitsForTheLaunchGraceAndTheIntervalBeforeItDraws) {
    // The ad SDK is not started: the gate looks at times and the rate, not at whether an ad is
    // loaded.
    ASSERT_TRUE(StartServices());
    // The fraction is there to be dropped. With 60.9 counted as 60, a launch 60 s ago passes;
    // compared unrounded, it would be refused.
    SetParameter("fullscreen_ad_show_game_start_time", 60.9f);  // whole seconds count
    SetParameter("fullscreen_ad_interval", 30);
    // At rate 1 every draw passes, so a refusal in the cases below can come only from the times.
    SetParameter("fullscreen_ad_rate", 1);
    struct Case {
        const char* name;
        int64_t startedAgo;  // -1: no launch time stored
        int64_t lastAdAgo;   // -1: no ad watched yet
        bool allowed;
    };
    // Each limit is tried on both sides: 59 s against a grace of 60 is refused and 60 s passes; 29
    // s against an interval of 30 is refused and 30 s passes. The interval cases start 100 s after
    // launch to keep the grace out of it.
    const Case cases[] = {
        {"first launch: only the rate decides", -1, -1, true},
        {"one second before the grace ends", 59, -1, false},
        {"grace just over", 60, -1, true},
        {"one second before the interval ends", 100, 29, false},
        {"interval just over", 100, 30, true},
    };
    for (const Case& c : cases) {
        const int64_t now = QFTimeUtil::GetNow();
        // A stored 0 stands for "never", so a case's -1 becomes 0 and not a time one second in the
        // future.
        Info().GameStartedAt = c.startedAgo < 0 ? 0 : now - c.startedAgo;
        Info().LastFullScreenAdWatchedAt = c.lastAdAgo < 0 ? 0 : now - c.lastAdAgo;
        // A copy of the generator's state, not the stream itself. If the gate draws, the live
        // stream moves ahead of the copy and their next numbers differ; if not, they match. The
        // copy is taken anew for each case because the comparison draws too.
        engine::Random before = engine::Random::stream("ads");
        EXPECT_EQ(Service::Ad()->CanShowFullScreenAd(), c.allowed) << c.name;
        // A refusal by time leaves the stream untouched; a pass draws from it.
        if (c.allowed)
            EXPECT_NE(before.nextU32(), engine::Random::stream("ads").nextU32()) << c.name;
        else
            EXPECT_EQ(before.nextU32(), engine::Random::stream("ads").nextU32()) << c.name;
    }
}

TEST_F(AdServiceTest, GateDrawsFromOneToNinetyNine) {
    ASSERT_TRUE(StartServices());
    // Counts how many of 2000 gate checks pass at the given rate. The rate is changed in the
    // loaded master, so it takes effect at once.
    auto passes = [](float rate) {
        SetParameter("fullscreen_ad_rate", rate);
        int n = 0;
        for (int i = 0; i < 2000; ++i) n += Service::Ad()->CanShowFullScreenAd() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(passes(1.0f), 2000);
    EXPECT_EQ(passes(0.99f), 2000);  // a draw of 100 would fail now and then
    // One draw in 99 fails, about 20 of 2000. The bounds below ask for at least one failure and
    // fewer than 50, which leaves room for chance.
    const int at98 = passes(0.98f);  // fails only a draw of 99
    EXPECT_LT(at98, 2000);
    EXPECT_GT(at98, 2000 - 50);
    EXPECT_EQ(passes(0.0f), 0);
    const int half = passes(0.5f);  // 50 of 99 draws
    // The integer arithmetic gives 1010. The spread of such a count is about 22, so a margin of 80
    // is over three times that.
    EXPECT_NEAR(half, 2000 * 50 / 99, 80);
}

// ---- Load back-off -----------------------------------------------------------------------------

TEST_F(AdServiceTest, FailedLoadsWaitTwoFourEightUpToSixtyFourSecondsOnTheUnscaledClock) {
    ASSERT_TRUE(StartServices());
    // Seven failures, one fill, then one more failure after the next show.
    sdk::ads().script().load.push(NoFill(), 7, kRewardUnit);
    // The steps are used in the order they were pushed: seven failures, this fill, one failure.
    // After that the script is empty and loads fill by default.
    sdk::ads().script().load.push(sdk::AdLoadStep{}, 1, kRewardUnit);
    sdk::ads().script().load.push(NoFill(), 1, kRewardUnit);
    Service::Ad()->InitSdk(nullptr);
    app_->runFrames(2);
    engine::Time::setTimeScale(0);  // a frozen race does not stop the retries

    // The waits before the first fill add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, just inside
    // the limit of 200 s.
    ASSERT_TRUE(app_->runUntil([] { return Service::Ad()->IsRewardReady(); }, 60 * 200));
    Seen seen;
    RequestReward(seen);
    // Covers the 2 s ad, the failed reload after it and the 2 s wait before the retry that fills.
    RunSeconds(8);
    ASSERT_EQ(seen.success, 1);

    std::vector<double> waits;
    const auto loads = Calls("ads.loadRewarded");
    const auto fails = Calls("ads.rewarded.loadFailed");
    ASSERT_EQ(fails.size(), 8u);
    // Each retry's wait, from the failure it answers to the load it makes.
    for (size_t i = 0; i + 1 < loads.size(); ++i) {
        // Ten loads give nine gaps. The gap between the eighth load, which filled, and the ninth,
        // made after the show, holds no failure and adds nothing, which leaves eight waits.
        for (const auto& f : fails) {
            if (f.time > loads[i].time && f.time < loads[i + 1].time)
                waits.push_back(loads[i + 1].time - f.time);
        }
    }
    // The wait doubles up to 64 s and stays there for the seventh failure. The final 2 shows that
    // a fill starts the back-off over.
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64, 2};
    ASSERT_EQ(waits.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(waits[i], expected[i], 1.5 / 60) << "retry " << i + 1;
    EXPECT_EQ(Service::Ad()->MAXVideoAdInstace.retryAttempt, 0) << "the last load filled";
}

// ---- Banner and SDK start ----------------------------------------------------------------------

TEST_F(AdServiceTest, BannerIsCreatedAtSdkStartAndShownOnlyAfterIt) {
    ASSERT_TRUE(StartServices());
    auto& ad = *Service::Ad();
    // Both calls come before InitSdk and must not reach the SDK at all, as the empty call lists
    // show.
    ad.HideBannerBottom();
    ad.ShowBannerBottom(nullptr);
    EXPECT_EQ(Calls("ads.hideBanner").size(), 0u);
    EXPECT_EQ(Calls("ads.showBanner").size(), 0u);

    bool initCallback = false;
    // Stores the opposite of the flag as seen inside the callback, so it stays false both if the
    // callback never runs and if it runs too late.
    ad.InitSdk([&] { initCallback = !Service::Ad()->IsMaxInitialized(); });
    ASSERT_TRUE(app_->runUntil([&] { return ad.IsMaxInitialized(); }, 10));
    EXPECT_TRUE(initCallback) << "the start-up callback runs before the flag turns true";
    ad.ShowBannerBottom(nullptr);
    auto view = sdk::ads().view(sdk::AdFormat::Banner, kBannerUnit);
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->position, sdk::AdViewPosition::BottomCenter);
    EXPECT_TRUE(view->visible);
    ad.HideBannerBottom();
    // Hiding keeps the view and only makes it invisible, so it can still be looked up here.
    EXPECT_FALSE(sdk::ads().view(sdk::AdFormat::Banner, kBannerUnit)->visible);
}

TEST_F(AdServiceTest, SdkStartPassesKeyAndUserIdAndLogsNoKey) {
    ASSERT_TRUE(StartServices());
    Service::Ad()->InitSdk(nullptr);
    ASSERT_TRUE(app_->runUntil([] { return Service::Ad()->IsMaxInitialized(); }, 10));
    EXPECT_TRUE(sdk::ads().hasSdkKey());
    EXPECT_EQ(sdk::ads().userId(), Info().UserId);
    // Keeps the comparison above from passing on two empty ids.
    EXPECT_EQ(Info().UserId.size(), 36u);
    // Searches the SDK event log in the data folder for the whole key; a shortened form of it
    // would not be found by this check.
    EXPECT_EQ(ReadEventLog().find(kSdkKey), std::string::npos);
}

TEST_F(AdServiceTest, ConsentSwitchesFollowDataSharing) {
    ASSERT_TRUE(StartServices());
    // Called without InitSdk, so the switches must reach the SDK even before its start. Consent
    // follows the argument and do-not-sell is its opposite; going both ways shows that neither is
    // stuck.
    Service::Ad()->SetShareMyData(false);
    EXPECT_EQ(sdk::ads().hasUserConsent(), false);
    EXPECT_EQ(sdk::ads().doNotSell(), true);
    Service::Ad()->SetShareMyData(true);
    EXPECT_EQ(sdk::ads().hasUserConsent(), true);
    EXPECT_EQ(sdk::ads().doNotSell(), false);
}

TEST_F(AdServiceTest, SdkIdsAreReadFromTheAndroidColumn) {
    SdkIdsDTO row;
    row.Id = 1;
    row.Keyword = "max_app_open_id";
    // The two columns hold different texts, so reading the wrong one cannot pass. The row is added
    // before StartServices because that is when the master is loaded.
    row.Ios = "ios-unit";
    row.Android = "android-unit";
    remoteGame_.SdkIds.Cache.push_back(row);
    ASSERT_TRUE(StartServices());
    EXPECT_EQ(Service::Ad()->GetSdkId("max_app_open_id"), "android-unit");
    EXPECT_EQ(Service::Ad()->GetSdkId("missing"), "");
}

}  // namespace
