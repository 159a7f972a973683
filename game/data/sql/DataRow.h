#pragma once
// A result row: column name -> value. Rows are small (a few dozen columns), so a flat list in
// column order is both the cheapest lookup and keeps the order for printing.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/sql/DataValue.h"

class DataRow {
public:
    // The stored value, or NULL when the row holds no such column.
    const DataValue& operator[](std::string_view name) const;
    // Adds or replaces the entry.
    void Set(std::string_view name, DataValue value);
    // The stored value when present and not NULL, else defaultValue.
    DataValue Get(std::string_view key, DataValue defaultValue) const;
    bool Contains(std::string_view name) const;

    const std::vector<std::pair<std::string, DataValue>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, DataValue>> entries_;
};
