#pragma once
// Field templates by id.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct FieldDTO : MasterVO {
    int Id = 0;
    std::string Name;

    bool operator==(const FieldDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<FieldDTO>, 2> Columns;
};

inline constexpr std::array<game::Column<FieldDTO>, 2> FieldDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &FieldDTO::Id},
    {"name", AttrType::Text, "0", &FieldDTO::Name},
}};
static_assert(game::ValidColumns(FieldDTO::Columns));
