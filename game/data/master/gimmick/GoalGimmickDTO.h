#pragma once
// Goal machine templates by id.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct GoalGimmickDTO : MasterVO {
    int Id = 0;
    std::string Name;

    bool operator==(const GoalGimmickDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<GoalGimmickDTO>, 2> Columns;
};

inline constexpr std::array<game::Column<GoalGimmickDTO>, 2> GoalGimmickDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &GoalGimmickDTO::Id},
    {"name", AttrType::Text, "0", &GoalGimmickDTO::Name},
}};
static_assert(game::ValidColumns(GoalGimmickDTO::Columns));
