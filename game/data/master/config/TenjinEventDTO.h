#pragma once
// Stage-order ids at which an attribution event is sent.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct TenjinEventDTO : MasterVO {
    int Id = 0;
    int OrderId = 0;

    bool operator==(const TenjinEventDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<TenjinEventDTO>, 2> Columns;
};

inline constexpr std::array<game::Column<TenjinEventDTO>, 2> TenjinEventDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &TenjinEventDTO::Id},
    {"order_id", AttrType::Integer, "0", &TenjinEventDTO::OrderId},
}};
static_assert(game::ValidColumns(TenjinEventDTO::Columns));
