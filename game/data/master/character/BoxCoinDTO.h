#pragma once
// Coin amounts of the treasure box.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct BoxCoinDTO : MasterVO {
    int Id = 0;
    int Coin = 0;

    bool operator==(const BoxCoinDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<BoxCoinDTO>, 2> Columns;
};

inline constexpr std::array<game::Column<BoxCoinDTO>, 2> BoxCoinDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &BoxCoinDTO::Id},
    {"coin", AttrType::Integer, "0", &BoxCoinDTO::Coin},
}};
static_assert(game::ValidColumns(BoxCoinDTO::Columns));
