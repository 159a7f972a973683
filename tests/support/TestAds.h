#pragma once
// The simulated ad SDK as tests drive it, for test programs that link game_services and
// platform_sdk: its start with test units.
#include <string>
#include <utility>

#include "game/services/ads/AdService.h"
#include "game/services/config/SdkConfig.h"
#include "game/services/manager/Service.h"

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

}  // namespace testsupport
