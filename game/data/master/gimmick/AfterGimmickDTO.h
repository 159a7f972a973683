#pragma once
// Transfer templates by id.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct AfterGimmickDTO : MasterVO {
    int Id = 0;
    std::string Name;

    bool operator==(const AfterGimmickDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<AfterGimmickDTO>, 2> Columns;
};

inline constexpr std::array<game::Column<AfterGimmickDTO>, 2> AfterGimmickDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &AfterGimmickDTO::Id},
    {"name", AttrType::Text, "0", &AfterGimmickDTO::Name},
}};
static_assert(game::ValidColumns(AfterGimmickDTO::Columns));
