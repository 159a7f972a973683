#pragma once
// Local notifications scheduled on pause: seconds from now, title and text.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct PushDTO : MasterVO {
    int Id = 0;
    int Time = 0;
    std::string Title;
    std::string Desc;

    bool operator==(const PushDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<PushDTO>, 4> Columns;
};

inline constexpr std::array<game::Column<PushDTO>, 4> PushDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &PushDTO::Id},
    {"time", AttrType::Integer, "0", &PushDTO::Time},
    {"title", AttrType::Text, "0", &PushDTO::Title},
    {"desc", AttrType::Text, "0", &PushDTO::Desc},
}};
static_assert(game::ValidColumns(PushDTO::Columns));
