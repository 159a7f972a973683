/*
 * Keeps two tag names as compile-time text for shared use.
 */
#pragma once
#include <string_view>

class GlobalTagName {
public:
    static constexpr std::string_view Cone = "Cone";
    static constexpr std::string_view Skin = "Skin";
};
