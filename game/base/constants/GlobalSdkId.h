#pragma once
// Ad SDK key and ad-unit identifiers. All but the rectangle banner are deployment settings,
// empty until start-up hands them over with Configure.
#include <string>
#include <string_view>

class GlobalSdkId {
public:
    struct Deployment {
        std::string SdkKey;
        std::string BannerId;
        std::string InterstitialId;
        std::string RewardId;
    };
    static void Configure(Deployment values);

    static const std::string& MaxSdkKey();
    static const std::string& MaxBannerId();
    static const std::string& MaxInterstitialId();
    static const std::string& MaxRewardId();
    static constexpr std::string_view MaxRectangleBannerId = "dummy";
};
