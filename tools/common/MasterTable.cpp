/*
 * Reads a table file and decides whether it may be used. LoadTableFile reads and parses the bytes,
 * then hands the array to ValidateTable, which checks the header against the declaration first and
 * uses the resulting column positions to check each data row. Faults are gathered rather than
 * stopping at the first, and the table is filled in only when there are none.
 */
#include "tools/common/MasterTable.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/json/Json.h"

namespace tools {
namespace {

// nlohmann types a number by how it is written: 3 suits both Int and Float, but 3.0 only Float.
// true and false are not numbers, so an Int column refuses them.
bool HoldsType(const nlohmann::json& v, ColumnType type) {
    switch (type) {
        case ColumnType::Int:
            return v.is_number_integer();
        case ColumnType::Float:
            return v.is_number();
        case ColumnType::String:
            return v.is_string();
    }
    return false;
}

}  // namespace

TableLoad ValidateTable(const TableDef& def, const nlohmann::json& table, const std::string& where) {
    TableLoad out;
    auto fail = [&](const std::string& msg) { out.errors.push_back(where + ": " + msg); };

    // The only fault that ends the check at once, since everything below indexes these two rows. A
    // table with no data rows is accepted.
    if (!table.is_array() || table.size() < 2 || !table[0].is_array() || !table[1].is_array()) {
        fail("expected an array holding a header row and a type row");
        return out;
    }
    const nlohmann::json& header = table[0];
    const nlohmann::json& types = table[1];
    if (types.size() != header.size())
        fail("the type row has " + std::to_string(types.size()) + " entries, the header " +
             std::to_string(header.size()));

    // Position of each declared column in the header.
    std::vector<const ColumnDef*> columnAt(header.size(), nullptr);
    std::set<std::string> seen;
    for (size_t i = 0; i < header.size(); ++i) {
        // get_ptr gives null for a value that is not a text, where get would throw.
        const auto* name = header[i].get_ptr<const std::string*>();
        if (!name) {
            fail("header entry " + std::to_string(i) + " is not a text");
            continue;
        }
        if (!seen.insert(*name).second) fail("column \"" + *name + "\" appears twice");
        const ColumnDef* col = nullptr;
        for (const ColumnDef& c : def.columns)
            if (c.name == *name) col = &c;
        if (!col) {
            fail("unknown column \"" + *name + "\"");
            continue;
        }
        columnAt[i] = col;
        // The type row may be shorter than the header; that was reported above, and this keeps the
        // index in range.
        if (i < types.size()) {
            const auto* t = types[i].get_ptr<const std::string*>();
            if (!t || *t != TypeName(col->type))
                fail("column \"" + *name + "\" must have the type \"" + std::string(TypeName(col->type)) +
                     "\"");
        }
    }
    for (const ColumnDef& c : def.columns)
        if (!seen.count(std::string(c.name))) fail("column \"" + std::string(c.name) + "\" is missing");

    std::set<long long> ids;
    for (size_t r = 2; r < table.size(); ++r) {
        const nlohmann::json& row = table[r];
        // Data rows are counted from 1, so element 2 of the array is "row 1".
        const std::string rowName = "row " + std::to_string(r - 1);
        if (!row.is_array() || row.size() != header.size()) {
            fail(rowName + ": expected " + std::to_string(header.size()) + " values");
            continue;
        }
        for (size_t i = 0; i < row.size(); ++i) {
            const ColumnDef* col = columnAt[i];
            // Null marks a header entry that was already reported, so its values are not reported
            // again in each row.
            if (!col) continue;
            if (!HoldsType(row[i], col->type)) {
                fail(rowName + ": \"" + std::string(col->name) + "\" must hold a value of type " +
                     std::string(TypeName(col->type)));
                continue;
            }
            // Comes after the type check because get<long long>() throws on a text. With ids 5, 7,
            // 5 the fault is reported for row 3.
            if (col->name == "id" && !ids.insert(row[i].get<long long>()).second)
                fail(rowName + ": id " + std::to_string(row[i].get<long long>()) + " is used twice");
        }
    }
    // On any fault out.table stays null, so callers test errors before using it.
    if (out.errors.empty()) out.table = table;
    return out;
}

TableLoad LoadTableFile(const TableDef& def, const std::filesystem::path& file) {
    TableLoad out;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.errors.push_back(file.string() + ": cannot be read");
        return out;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::optional<nlohmann::json> parsed = platform::json::parse(buffer.str());
    if (!parsed) {
        out.errors.push_back(file.string() + ": not valid JSON (or nested deeper than 64 levels)");
        return out;
    }
    return ValidateTable(def, *parsed, file.string());
}

}  // namespace tools
