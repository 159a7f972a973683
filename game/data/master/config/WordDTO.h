#pragma once
// Texts looked up by keyword.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct WordDTO : MasterVO {
    int Id = 0;
    std::string Keyword;
    std::string Text;

    bool operator==(const WordDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<WordDTO>, 3> Columns;
};

inline constexpr std::array<game::Column<WordDTO>, 3> WordDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &WordDTO::Id},
    {"keyword", AttrType::Text, "0", &WordDTO::Keyword},
    {"text", AttrType::Text, "0", &WordDTO::Text},
}};
static_assert(game::ValidColumns(WordDTO::Columns));
