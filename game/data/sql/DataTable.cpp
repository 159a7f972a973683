/*
 * Builds named rows from plain value lists and answers reads past the end with a shared empty row.
 */
#include "game/data/sql/DataTable.h"

#include "engine/core/Log.h"

namespace {
const DataRow kEmptyRow{};
}

const DataRow& DataTable::operator[](size_t n) const {
    return n < Rows.size() ? Rows[n] : kEmptyRow;
}

bool DataTable::AddRow(std::vector<DataValue> values) {
    if (values.size() != Columns.size()) {
        engine::log::error("The number of values in the row must match the number of column");
        return false;
    }
    DataRow row;
    // With a repeated column name the last value wins: columns a, b, a with 1, 2, 3 give a = 3, b
    // = 2.
    for (size_t i = 0; i < values.size(); ++i) row.Set(Columns[i], std::move(values[i]));
    Rows.push_back(std::move(row));
    return true;
}
