/*
 * Keeps the name of one sound effect as compile-time text.
 */
#pragma once
#include <string_view>

class GlobalSEName {
public:
    static constexpr std::string_view Cheer = "cheer";
};
