/*
 * Maps a record of counters to a table row, with each column entry naming the member that holds
 * its value.
 */
#pragma once
// Counters sent with analytics events: one row, id 1.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/PlayerBaseDTO.h"

struct PlayerAnalyticsDTO : PlayerBaseDTO {
    // A default-constructed record has id 0, while the column list gives 1 as the id literal.
    int Id = 0;
    int InGamePlayCount = 0;
    int OutGameStartUpCount = 0;
    int OutGameSkinUnlockCount = 0;
    int AppStartCount = 0;

    bool operator==(const PlayerAnalyticsDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<PlayerAnalyticsDTO>, 5> Columns;
};

// The array size has to grow with the list: a sixth entry does not compile while it says 5.
inline constexpr std::array<game::Column<PlayerAnalyticsDTO>, 5> PlayerAnalyticsDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &PlayerAnalyticsDTO::Id},
    {"in_game_play_count", AttrType::Integer, "0", &PlayerAnalyticsDTO::InGamePlayCount},
    {"out_game_start_up_count", AttrType::Integer, "0", &PlayerAnalyticsDTO::OutGameStartUpCount},
    {"out_game_skin_unlock_count", AttrType::Integer, "0", &PlayerAnalyticsDTO::OutGameSkinUnlockCount},
    {"app_start_count", AttrType::Integer, "0", &PlayerAnalyticsDTO::AppStartCount},
}};
// A column list that breaks the rules stops the build instead of failing in a statement at run
// time.
static_assert(game::ValidColumns(PlayerAnalyticsDTO::Columns));
