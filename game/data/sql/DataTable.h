#pragma once
// The untyped result of a read: column names in result order and the rows in read order.
#include <cstddef>
#include <string>
#include <vector>

#include "game/data/sql/DataRow.h"

class DataTable {
public:
    std::vector<std::string> Columns;
    std::vector<DataRow> Rows;

    // Row n; an empty row when n is out of range.
    const DataRow& operator[](size_t n) const;

    // One value per column, in column order. A row of the wrong length is refused (false) and
    // logged; the table is left as it was.
    bool AddRow(std::vector<DataValue> values);
};
