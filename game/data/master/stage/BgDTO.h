#pragma once
// Stage backgrounds by id.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct BgDTO : MasterVO {
    int Id = 0;
    std::string Name;

    bool operator==(const BgDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<BgDTO>, 2> Columns;
};

inline constexpr std::array<game::Column<BgDTO>, 2> BgDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &BgDTO::Id},
    {"name", AttrType::Text, "0", &BgDTO::Name},
}};
static_assert(game::ValidColumns(BgDTO::Columns));
