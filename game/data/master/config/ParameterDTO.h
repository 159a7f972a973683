#pragma once
// Tuning values looked up by keyword.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct ParameterDTO : MasterVO {
    int Id = 0;
    std::string Keyword;
    float Number = 0;

    bool operator==(const ParameterDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<ParameterDTO>, 3> Columns;
};

inline constexpr std::array<game::Column<ParameterDTO>, 3> ParameterDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &ParameterDTO::Id},
    {"keyword", AttrType::Text, "0", &ParameterDTO::Keyword},
    {"number", AttrType::Real, "0", &ParameterDTO::Number},
}};
static_assert(game::ValidColumns(ParameterDTO::Columns));
