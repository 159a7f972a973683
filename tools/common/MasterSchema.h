#pragma once
// The 26 master tables as the game declares them: which master file carries each table, and
// its columns in declaration order with the value type a data row must hold there.
#include <span>
#include <string_view>

namespace tools {

enum class ColumnType { Int, Float, String };

enum class MasterKind { Version, Game };

struct ColumnDef {
    std::string_view name;
    ColumnType type;
};

struct TableDef {
    std::string_view name;
    MasterKind master;
    std::span<const ColumnDef> columns;
};

// Every table, version master first, then the game master in the game's own order.
std::span<const TableDef> MasterTables();

// The table of that name, or nullptr.
const TableDef* FindTable(std::string_view name);

// "int", "float" or "string": the words of a table file's type row.
std::string_view TypeName(ColumnType type);

// File names of the two masters' entries: "version" and "game".
std::string_view MasterName(MasterKind kind);

}  // namespace tools
