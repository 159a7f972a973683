#pragma once
// Message-broker topics that end a race.
#include <string_view>

class GlobalEventName {
public:
    static constexpr std::string_view GameOver = "GameOver";
    static constexpr std::string_view Clear = "Clear";
};
