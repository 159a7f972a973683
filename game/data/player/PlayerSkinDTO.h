#pragma once
// One row per owned skin, in the order the skins were granted; ids come from CreateIndex and rows
// are never removed.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/PlayerBaseDTO.h"

struct PlayerSkinDTO : PlayerBaseDTO {
    int Id = 0;
    int SkinId = 0;

    bool operator==(const PlayerSkinDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<PlayerSkinDTO>, 2> Columns;
};

inline constexpr std::array<game::Column<PlayerSkinDTO>, 2> PlayerSkinDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &PlayerSkinDTO::Id},
    {"skin_id", AttrType::Integer, "0", &PlayerSkinDTO::SkinId},
}};
static_assert(game::ValidColumns(PlayerSkinDTO::Columns));
