#pragma once
// Weather effects by id.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct WeatherDTO : MasterVO {
    int Id = 0;
    std::string Name;

    bool operator==(const WeatherDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<WeatherDTO>, 2> Columns;
};

inline constexpr std::array<game::Column<WeatherDTO>, 2> WeatherDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &WeatherDTO::Id},
    {"name", AttrType::Text, "0", &WeatherDTO::Name},
}};
static_assert(game::ValidColumns(WeatherDTO::Columns));
