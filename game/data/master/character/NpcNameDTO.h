#pragma once
// Names drawn for the rivals.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct NpcNameDTO : MasterVO {
    int Id = 0;
    std::string NpcName;

    bool operator==(const NpcNameDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<NpcNameDTO>, 2> Columns;
};

inline constexpr std::array<game::Column<NpcNameDTO>, 2> NpcNameDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &NpcNameDTO::Id},
    {"npc_name", AttrType::Text, "0", &NpcNameDTO::NpcName},
}};
static_assert(game::ValidColumns(NpcNameDTO::Columns));
