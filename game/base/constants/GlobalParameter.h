#pragma once
// Fixed numbers of the framework and the race.
#include <array>
#include <string_view>

#include <glm/vec2.hpp>

class GlobalParameter {
public:
    static constexpr int Fps = 60;
    static constexpr int TimeOutSeconds = 30;
    static constexpr int StageMaxCount = 36;
    static constexpr int StageSheetMaxCount = 9;
    // Reference screen the layouts were made for (portrait).
    static constexpr glm::vec2 ScreenSize{640.0f, 1136.0f};
    static constexpr int InvalidFlagNum = -1;
    static constexpr int EventBannerScrollIntervalSeconds = 5;
    static constexpr int EventBannerScrollDurationSeconds = 1;
    static constexpr std::array<std::string_view, 3> FoodOffsetKeys{"FoodOffset1", "FoodOffset2",
                                                                    "FoodOffset3"};
    static constexpr int RankMin = 1;
    static constexpr int RankMax = 50;
    static constexpr int EventPreviousShowCount = 3;
    static constexpr int Star_01 = 1;
    static constexpr int Star_02 = 2;
    static constexpr int Star_03 = 3;
    // Owner id of the neutral blocks a fallen runner drops.
    static constexpr int NoneCharacterID = 4;
};
