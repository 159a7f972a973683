/*
 * Keeps the spelling of three in-game scene names in one place.
 */
#pragma once
#include <string_view>

class GlobalIngameSceneName {
public:
    static constexpr std::string_view In = "In";
    static constexpr std::string_view Out = "Out";
    static constexpr std::string_view Other = "Other";
};
