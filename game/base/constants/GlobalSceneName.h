#pragma once
// Scene names the game loads by name.
#include <string_view>

class GlobalSceneName {
public:
    static constexpr std::string_view Loading = "Loading";
    static constexpr std::string_view Home = "Home";
    static constexpr std::string_view InGame = "InGame";
    static constexpr std::string_view Skin = "Skin";
};
