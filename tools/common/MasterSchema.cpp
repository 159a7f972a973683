#include "tools/common/MasterSchema.h"

#include <deque>
#include <vector>

#include "game/data/dao/MasterDAO.h"
#include "game/data/model/GameMasterModel.h"
#include "game/data/model/VersionMasterModel.h"

namespace tools {
namespace {

// The tables are the game's own: the masters' table order, each table's name and its record's
// column list. A column's value type follows the record field it maps to.
template <typename T>
ColumnType TypeOf(const game::FieldRef<T>& field) {
    if (std::holds_alternative<float T::*>(field)) return ColumnType::Float;
    if (std::holds_alternative<std::string T::*>(field)) return ColumnType::String;
    return ColumnType::Int;  // int, int64 and bool fields
}

struct Schema {
    std::deque<std::vector<ColumnDef>> columns;  // stable addresses for the tables' spans
    std::vector<TableDef> tables;

    template <typename T>
    void Add(MasterKind master, const MasterDAO<T>& dao) {
        std::vector<ColumnDef>& cols = columns.emplace_back();
        for (const game::Column<T>& c : T::Columns) cols.push_back({c.Name, TypeOf(c.Field)});
        tables.push_back({dao.TableName(), master, cols});
    }
};

const Schema& TheSchema() {
    static const Schema schema = [] {
        Schema s;
        VersionMasterModel version;
        version.ForEachTable([&](const auto& dao) { s.Add(MasterKind::Version, dao); });
        GameMasterModel game;
        game.ForEachTable([&](const auto& dao) { s.Add(MasterKind::Game, dao); });
        return s;
    }();
    return schema;
}

}  // namespace

std::span<const TableDef> MasterTables() {
    return TheSchema().tables;
}

const TableDef* FindTable(std::string_view name) {
    for (const TableDef& t : MasterTables())
        if (t.name == name) return &t;
    return nullptr;
}

std::string_view TypeName(ColumnType type) {
    switch (type) {
        case ColumnType::Int:
            return "int";
        case ColumnType::Float:
            return "float";
        case ColumnType::String:
            return "string";
    }
    return "string";
}

std::string_view MasterName(MasterKind kind) {
    return kind == MasterKind::Version ? "version" : "game";
}

}  // namespace tools
