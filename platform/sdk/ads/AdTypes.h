#pragma once
// Plain data the ad mediation sim hands to the game.
#include <string>
#include <string_view>

namespace platform::sdk {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MRec };

inline std::string_view toString(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "appOpen";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MRec:
            return "mrec";
    }
    return "unknown";
}

enum class AdViewPosition { TopCenter, Centered, BottomCenter };

inline std::string_view toString(AdViewPosition p) {
    switch (p) {
        case AdViewPosition::TopCenter:
            return "TopCenter";
        case AdViewPosition::Centered:
            return "Centered";
        case AdViewPosition::BottomCenter:
            return "BottomCenter";
    }
    return "unknown";
}

// Codes of the sim's own failures; a scripted failure may carry any code.
namespace AdErrorCode {
inline constexpr int NoFill = 204;
inline constexpr int NotInitialized = 1001;
inline constexpr int NotReady = 1002;
inline constexpr int InvalidUnit = 1003;
inline constexpr int DisplayFailed = 1004;
inline constexpr int ConsentFailed = 1005;
}  // namespace AdErrorCode

struct AdError {
    int code = 0;
    std::string message;
};

// The loaded ad behind an event.
struct AdInfo {
    std::string unit;
    AdFormat format = AdFormat::Interstitial;
    std::string network;
    double revenue = 0;  // what one impression earns, in USD
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// One paid impression on the global revenue feed.
struct AdRevenue {
    std::string unit;
    AdFormat format = AdFormat::Interstitial;
    std::string network;
    double revenue = 0;
};

}  // namespace platform::sdk
