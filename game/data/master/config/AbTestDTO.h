#pragma once
// A/B-test flags by keyword.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct AbTestDTO : MasterVO {
    int Id = 0;
    std::string Keyword;
    int IsTest = 0;

    bool operator==(const AbTestDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<AbTestDTO>, 3> Columns;
};

inline constexpr std::array<game::Column<AbTestDTO>, 3> AbTestDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &AbTestDTO::Id},
    {"keyword", AttrType::Text, "0", &AbTestDTO::Keyword},
    {"is_test", AttrType::Integer, "0", &AbTestDTO::IsTest},
}};
static_assert(game::ValidColumns(AbTestDTO::Columns));
