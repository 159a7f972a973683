/*
 * Pairs the reasons for an interstitial with their text in a constexpr switch; the views point at
 * literals, so a caller may keep them.
 */
#pragma once
// Why an interstitial is requested; analytics sends the value's name ("Inter:StartGame").
#include <string_view>

enum class InterType {
    None = 0,
    StartGame = 1,
    InGameTimer = 2,
    InGameLeave = 3,
    InGameFlag = 4,
    Clear = 5,
    Lose = 6,
    HomeTimer = 7,
    HomeLeave = 8,
};

// A new enumerator needs its own case here, or its text falls through to the final "None".
constexpr std::string_view ToString(InterType type) {
    switch (type) {
        case InterType::None:
            return "None";
        case InterType::StartGame:
            return "StartGame";
        case InterType::InGameTimer:
            return "InGameTimer";
        case InterType::InGameLeave:
            return "InGameLeave";
        case InterType::InGameFlag:
            return "InGameFlag";
        case InterType::Clear:
            return "Clear";
        case InterType::Lose:
            return "Lose";
        case InterType::HomeTimer:
            return "HomeTimer";
        case InterType::HomeLeave:
            return "HomeLeave";
    }
    return "None";
}
