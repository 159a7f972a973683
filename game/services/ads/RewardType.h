/*
 * Pairs the purposes of a rewarded video with their text. The switch can run at compile time and
 * returns views of literals, so nothing is allocated and no view goes stale.
 */
#pragma once
// What a rewarded video pays for; analytics sends the value's name ("Reward:BoostStart").
#include <string_view>

// The values are written out, so adding an enumerator in the middle leaves the other numbers as
// they are.
enum class RewardType {
    None = 0,
    Skip = 1,
    GachaSkin = 2,
    PopupItem = 3,
    GachaItem = 4,
    TreasureKey = 5,
    ClearRoulette = 6,
    PopupSkin = 7,
    BoostStart = 8,
    UnlockSkin = 9,
    LoseCoin = 10,
    SkipLevel = 11,
    SpeedUp = 12,
    ShortCut = 13,
    SessionReward = 14,
    SessionClaim = 15,
};

// The text is separate from the enumerator's name, so renaming one leaves its string unchanged.
constexpr std::string_view ToString(RewardType type) {
    switch (type) {
        case RewardType::None:
            return "None";
        case RewardType::Skip:
            return "Skip";
        case RewardType::GachaSkin:
            return "GachaSkin";
        case RewardType::PopupItem:
            return "PopupItem";
        case RewardType::GachaItem:
            return "GachaItem";
        case RewardType::TreasureKey:
            return "TreasureKey";
        case RewardType::ClearRoulette:
            return "ClearRoulette";
        case RewardType::PopupSkin:
            return "PopupSkin";
        case RewardType::BoostStart:
            return "BoostStart";
        case RewardType::UnlockSkin:
            return "UnlockSkin";
        case RewardType::LoseCoin:
            return "LoseCoin";
        case RewardType::SkipLevel:
            return "SkipLevel";
        case RewardType::SpeedUp:
            return "SpeedUp";
        case RewardType::ShortCut:
            return "ShortCut";
        case RewardType::SessionReward:
            return "SessionReward";
        case RewardType::SessionClaim:
            return "SessionClaim";
    }
    // A value with no case ends here, so a cast 16 gives "None", the same text as 0.
    return "None";
}
