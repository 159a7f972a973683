#pragma once
// Reading one table file of assets/master: a JSON array whose element 0 names the columns,
// element 1 gives each column's type ("int", "float" or "string") and every later element is a
// data row, exactly the form the published master file carries.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/common/MasterSchema.h"

namespace tools {

struct TableLoad {
    nlohmann::json table;             // the array, when errors is empty
    std::vector<std::string> errors;  // one line per fault, naming the file
};

// Checks the array against the table's declaration: every declared column present once (in
// any order), no unknown column, the type row matching, every row as long as the header and
// holding values of the column's type, ids unique.
TableLoad ValidateTable(const TableDef& def, const nlohmann::json& table, const std::string& where);

// Reads and validates the file.
TableLoad LoadTableFile(const TableDef& def, const std::filesystem::path& file);

}  // namespace tools
