#pragma once
// Field colours by id (HTML colour codes).
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct ColorDTO : MasterVO {
    int Id = 0;
    std::string Code;

    bool operator==(const ColorDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<ColorDTO>, 2> Columns;
};

inline constexpr std::array<game::Column<ColorDTO>, 2> ColorDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &ColorDTO::Id},
    {"code", AttrType::Text, "0", &ColorDTO::Code},
}};
static_assert(game::ValidColumns(ColorDTO::Columns));
