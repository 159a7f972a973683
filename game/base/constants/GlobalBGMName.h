/*
 * Keeps the names of three background-music tracks as compile-time text in one place.
 */
#pragma once
#include <string_view>

class GlobalBGMName {
public:
    static constexpr std::string_view Muteki = "bgm_muteki";
    static constexpr std::string_view InGameNightBGM = "bgm_in_game_night_bgm";
    static constexpr std::string_view InGameNoonBGM = "bgm_in_game_noon_bgm";
};
