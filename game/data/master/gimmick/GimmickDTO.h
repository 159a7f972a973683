#pragma once
// Lane gimmick templates by id.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct GimmickDTO : MasterVO {
    int Id = 0;
    std::string Name;

    bool operator==(const GimmickDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<GimmickDTO>, 2> Columns;
};

inline constexpr std::array<game::Column<GimmickDTO>, 2> GimmickDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &GimmickDTO::Id},
    {"name", AttrType::Text, "0", &GimmickDTO::Name},
}};
static_assert(game::ValidColumns(GimmickDTO::Columns));
