/*
 * Keeps two reward names as compile-time text, compared with case.
 */
#pragma once
#include <string_view>

class GlobalRewardName {
public:
    static constexpr std::string_view Gem = "Gem";
    static constexpr std::string_view Music = "Music";
};
