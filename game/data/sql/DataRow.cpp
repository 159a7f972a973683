/*
 * Looks columns up by a linear, case-sensitive name search, and Set replaces in place so that a
 * name occurs once and keeps its position.
 */
#include "game/data/sql/DataRow.h"

namespace {
// Lookups return a reference, so the NULL for a missing column must outlive the call.
const DataValue kNull{};
}

const DataValue& DataRow::operator[](std::string_view name) const {
    for (const auto& [key, value] : entries_) {
        if (key == name) return value;
    }
    return kNull;
}

void DataRow::Set(std::string_view name, DataValue value) {
    for (auto& [key, stored] : entries_) {
        if (key == name) {
            stored = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::string(name), std::move(value));
}

DataValue DataRow::Get(std::string_view key, DataValue defaultValue) const {
    const DataValue& v = (*this)[key];
    // A column stored as NULL counts as absent here, unlike in Contains.
    return IsNull(v) ? defaultValue : v;
}

bool DataRow::Contains(std::string_view name) const {
    for (const auto& entry : entries_) {
        if (entry.first == name) return true;
    }
    return false;
}
