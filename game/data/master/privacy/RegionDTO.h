#pragma once
// Region groups by keyword (lists of region codes).
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct RegionDTO : MasterVO {
    int Id = 0;
    std::string Keyword;
    std::string Params;

    bool operator==(const RegionDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<RegionDTO>, 3> Columns;
};

inline constexpr std::array<game::Column<RegionDTO>, 3> RegionDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &RegionDTO::Id},
    {"keyword", AttrType::Text, "0", &RegionDTO::Keyword},
    {"params", AttrType::Text, "0", &RegionDTO::Params},
}};
static_assert(game::ValidColumns(RegionDTO::Columns));
