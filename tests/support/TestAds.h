#pragma once
// The simulated ad SDK as tests drive it, for test programs that link game_services and
// platform_sdk: its start with test units, and how a scripted rewarded ad ends.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/App.h"
#include "game/services/ads/AdService.h"
#include "game/services/config/SdkConfig.h"
#include "game/services/manager/Service.h"
#include "platform/sdk/ads/Ads.h"

namespace testsupport {

struct TestAdUnits {
    std::string sdkKey = "test-key";
    std::string banner = "banner";
    std::string interstitial = "inter";
    std::string rewarded = "reward";
};

// The units in the deployment values, then the ad SDK's start as the loading screen asks for it;
// the SDK answers on later frames.
inline void startTestAds(const TestAdUnits& units = {}) {
    SdkConfig::Values sdk = SdkConfig::Get();
    sdk.MaxSdkKey = units.sdkKey;
    sdk.MaxBannerId = units.banner;
    sdk.MaxInterstitialId = units.interstitial;
    sdk.MaxRewardId = units.rewarded;
    SdkConfig::Set(std::move(sdk));
    Service::Ad()->InitSdk(nullptr);
}
inline bool adsStarted() {
    return Service::Ad()->IsMaxInitialized();
}
inline bool rewardedReady() {
    return Service::Ad()->IsRewardReady();
}

// How a rewarded ad that a test scripts ends: watched to the end, closed before the reward, failed
// on show, never ready, or shown long while the player taps what the game puts under it.
enum class AdOutcome { Rewarded, ClosedEarly, DisplayFailed, NotReady, Tapped };

inline const char* name(AdOutcome o) {
    switch (o) {
        case AdOutcome::Rewarded:
            return "rewarded";
        case AdOutcome::ClosedEarly:
            return "closed early";
        case AdOutcome::DisplayFailed:
            return "display failed";
        case AdOutcome::NotReady:
            return "not ready";
        case AdOutcome::Tapped:
            return "tapped";
    }
    return "?";
}

// The next show of a full-screen ad ends so, `seconds` (unscaled) on screen.
inline void nextAdShow(platform::sdk::AdShowResult result,
                       double seconds = platform::sdk::AdShowStep{}.displaySeconds) {
    platform::sdk::AdShowStep step;
    step.result = result;
    step.displaySeconds = seconds;
    platform::sdk::ads().script().show.push(step, 1);
}
inline void nextRewardedShow(AdOutcome o, double seconds = platform::sdk::AdShowStep{}.displaySeconds) {
    nextAdShow(o == AdOutcome::ClosedEarly     ? platform::sdk::AdShowResult::ClosedEarly
               : o == AdOutcome::DisplayFailed ? platform::sdk::AdShowResult::DisplayFailed
                                               : platform::sdk::AdShowResult::Complete,
               seconds);
}

// No rewarded ad ready from now on: the next loads are not filled, and the loaded one is used up
// within `maxFrames`.
inline ::testing::AssertionResult useUpTheRewardedAd(engine::App& app, int maxFrames) {
    platform::sdk::AdLoadStep empty;
    empty.fill = false;
    platform::sdk::ads().script().load.always(empty);
    nextRewardedShow(AdOutcome::DisplayFailed);
    Service::Ad()->ShowRewardVideoAd(nullptr, nullptr, nullptr);
    if (!app.runUntil([] { return !rewardedReady(); }, maxFrames))
        return ::testing::AssertionFailure() << "the rewarded ad is still ready";
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
