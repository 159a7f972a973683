/*
 * Maps ad formats to string literals, so the returned views stay valid for the whole run.
 */
#pragma once
// The ad formats, as analytics names them ("Ads:Interstitial", "Ads_Reward").
#include <string_view>

enum class AdsType { None = 0, Reward = 1, Interstitial = 2, Banner = 3, Rectangle = 4 };

constexpr std::string_view ToString(AdsType type) {
    switch (type) {
        case AdsType::None:
            return "None";
        case AdsType::Reward:
            return "Reward";
        case AdsType::Interstitial:
            return "Interstitial";
        case AdsType::Banner:
            return "Banner";
        case AdsType::Rectangle:
            return "Rectangle";
    }
    // Reached only by a value outside the enumerators, such as a cast 9.
    return "None";
}
