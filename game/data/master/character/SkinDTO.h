#pragma once
// The skins: kind, order on the skin screen, release order and price.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct SkinDTO : MasterVO {
    int Id = 0;
    std::string Name;
    int SkinType = 0;
    int SortOrder = 0;
    int ReleaseOrder = 0;
    int Coin = 0;

    bool operator==(const SkinDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<SkinDTO>, 6> Columns;
};

inline constexpr std::array<game::Column<SkinDTO>, 6> SkinDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &SkinDTO::Id},
    {"name", AttrType::Text, "0", &SkinDTO::Name},
    {"skin_type", AttrType::Integer, "0", &SkinDTO::SkinType},
    {"sort_order", AttrType::Integer, "0", &SkinDTO::SortOrder},
    {"release_order", AttrType::Integer, "0", &SkinDTO::ReleaseOrder},
    {"coin", AttrType::Integer, "0", &SkinDTO::Coin},
}};
static_assert(game::ValidColumns(SkinDTO::Columns));
