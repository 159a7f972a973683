#pragma once
// Per-platform SDK identifiers by keyword.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct SdkIdsDTO : MasterVO {
    int Id = 0;
    std::string Keyword;
    std::string Ios;
    std::string Android;

    bool operator==(const SdkIdsDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<SdkIdsDTO>, 4> Columns;
};

inline constexpr std::array<game::Column<SdkIdsDTO>, 4> SdkIdsDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &SdkIdsDTO::Id},
    {"keyword", AttrType::Text, "0", &SdkIdsDTO::Keyword},
    {"ios", AttrType::Text, "0", &SdkIdsDTO::Ios},
    {"android", AttrType::Text, "0", &SdkIdsDTO::Android},
}};
static_assert(game::ValidColumns(SdkIdsDTO::Columns));
