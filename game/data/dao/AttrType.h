#pragma once
// The four column declarations a table may use. Binding and conversion branch on exact
// equality with these texts, so they are compared, never parsed.
#include <string_view>

struct AttrType {
    static constexpr std::string_view PrimaryKey = "INTEGER PRIMARY KEY NOT NULL";
    static constexpr std::string_view Integer = "INTEGER NOT NULL";
    static constexpr std::string_view Real = "REAL NOT NULL";
    static constexpr std::string_view Text = "TEXT NOT NULL";
};
