#pragma once
// Master files made from the records' own column lists, and a dump of a model's caches for
// comparing what was read from a file with what was read back from the database.
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/sql/QueryBuilder.h"

template <typename DAO>
using RecordOf = typename std::decay_t<decltype(std::declval<DAO&>().Cache)>::value_type;

// One table array: the header, a type row (never read), then `rows` rows of made-up values that
// depend on `seed`, so two masters made with different seeds differ in every table.
template <typename T>
nlohmann::json MakeTable(int rows, int seed) {
    nlohmann::json table = nlohmann::json::array();
    nlohmann::json header = nlohmann::json::array();
    nlohmann::json types = nlohmann::json::array();
    for (const auto& col : T::Columns) {
        header.push_back(std::string(col.Name));
        types.push_back(std::string(col.Attr));
    }
    table.push_back(header);
    table.push_back(types);
    for (int r = 0; r < rows; ++r) {
        nlohmann::json row = nlohmann::json::array();
        int c = 0;
        for (const auto& col : T::Columns) {
            if (col.Name == "id")
                row.push_back(r + 1);
            else if (col.Attr == AttrType::Real)
                row.push_back(seed + r + 0.25 * c);
            else if (col.Attr == AttrType::Text)
                row.push_back(std::string(col.Name) + "-" + std::to_string(seed * 100 + r) + " ü'");
            else
                row.push_back(seed * 1000 + r * 10 + c);
            ++c;
        }
        table.push_back(row);
    }
    return table;
}

template <typename Model>
nlohmann::json MakeMaster(Model& model, int rows, int seed) {
    nlohmann::json node = nlohmann::json::object();
    model.ForEachTable([&](auto& dao) {
        node[std::string(dao.TableName())] = MakeTable<RecordOf<std::decay_t<decltype(dao)>>>(rows, seed);
    });
    return node;
}

// Every cached record of every table, as the texts that would be written.
template <typename Model>
std::map<std::string, std::vector<std::vector<std::string>>> Dump(Model& model) {
    std::map<std::string, std::vector<std::vector<std::string>>> out;
    model.ForEachTable([&](auto& dao) {
        using T = RecordOf<std::decay_t<decltype(dao)>>;
        out[std::string(dao.TableName())] = QueryBuilder::CreateDataList(std::span<const T>(dao.Cache));
    });
    return out;
}
