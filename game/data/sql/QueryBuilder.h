#pragma once
// Builders of the statement texts. Table and column names are spliced in as they are: they come
// only from the DAOs' column lists (checked at compile time to be plain snake_case), never from
// input. Values are never spliced; they are bound.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/data/dao/Column.h"
#include "game/data/dao/ValueConvert.h"

class QueryBuilder {
public:
    QueryBuilder() = delete;

    // Each declaration with " DEFAULT <literal>" appended, except for the key column or when no
    // defaults are given.
    static std::vector<std::string> GetInsertAttriList(const std::vector<std::string>& attriList,
                                                       const std::vector<std::string>& defaultList);

    // "CREATE TABLE T ( name decl, ... );", or "" when the lists are empty, of different lengths
    // or hold an empty name or declaration.
    static std::string CreateTableQuery(std::string_view tableName, const std::vector<std::string>& attriList,
                                        const std::vector<std::string>& nameList,
                                        const std::vector<std::string>& defaultList);

    // "REPLACE INTO T (a,b) VALUES (?,?);" over the first cnt names.
    static std::string InsertDataQuery(std::string_view tableName, const std::vector<std::string>& nameList,
                                       size_t cnt);

    // The records as texts, column-major: one list per column, each holding that column's text
    // for every record in order. Integers are decimal, booleans "True"/"False", floats their
    // shortest round-trip form, texts themselves.
    template <typename T>
    static std::vector<std::vector<std::string>> CreateDataList(std::span<const T> records) {
        std::vector<std::vector<std::string>> columns;
        columns.reserve(T::Columns.size());
        for (const auto& col : T::Columns) {
            std::vector<std::string> texts;
            texts.reserve(records.size());
            for (const T& r : records) texts.push_back(FieldText(r, col));
            columns.push_back(std::move(texts));
        }
        return columns;
    }

private:
    template <typename T>
    static std::string FieldText(const T& r, const game::Column<T>& col) {
        return std::visit(
            [&](auto member) -> std::string {
                const auto& v = r.*member;
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, bool>) {
                    return v ? "True" : "False";
                } else if constexpr (std::is_same_v<V, float>) {
                    return game::FormatFloat(v);
                } else if constexpr (std::is_same_v<V, std::string>) {
                    return v;
                } else {
                    return game::FormatInt64(v);
                }
            },
            col.Field);
    }
};
