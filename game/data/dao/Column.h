#pragma once
// A record's column list: one descriptor per table column, in column order, naming the column,
// its declaration, its default literal and the record field it maps to. The table's create and
// upgrade statements, the reading of rows and the writing of records all derive from this one
// list, so a column and its field can never drift apart.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "game/data/dao/AttrType.h"

namespace game {

template <typename T>
using FieldRef = std::variant<int T::*, int64_t T::*, float T::*, bool T::*, std::string T::*>;

template <typename T>
struct Column {
    std::string_view Name;     // snake_case column name
    std::string_view Attr;     // one of AttrType
    std::string_view Default;  // SQL literal of the default ("0", "1", "'0.0.0'")
    FieldRef<T> Field;
};

// True when some column of the list maps to a field of type F. Record code instantiates nothing
// for field types a record does not have (GCC takes such dead branches for out-of-bounds writes).
template <typename F, typename T, size_t N>
constexpr bool HasFieldOf(const std::array<Column<T>, N>& cols) {
    for (const auto& c : cols) {
        if (std::holds_alternative<F T::*>(c.Field)) return true;
    }
    return false;
}

namespace detail {

constexpr bool IsPlainName(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

template <typename T>
constexpr bool FitsAttr(const Column<T>& c) {
    const size_t kind = c.Field.index();  // 0 int, 1 int64, 2 float, 3 bool, 4 string
    if (c.Attr == AttrType::PrimaryKey) return kind == 0;
    if (c.Attr == AttrType::Integer) return kind == 0 || kind == 1 || kind == 3;
    if (c.Attr == AttrType::Real) return kind == 2;
    if (c.Attr == AttrType::Text) return kind == 4;
    return false;
}

}  // namespace detail

// Compile-time check of a column list: "id" first as the key, plain snake_case names (they are
// spliced into statements), unique names, and a field type that fits each declaration.
template <typename T, size_t N>
constexpr bool ValidColumns(const std::array<Column<T>, N>& cols) {
    if (N == 0 || cols[0].Name != "id" || cols[0].Attr != AttrType::PrimaryKey) return false;
    for (size_t i = 0; i < N; ++i) {
        if (!detail::IsPlainName(cols[i].Name) || !detail::FitsAttr(cols[i])) return false;
        if (i > 0 && cols[i].Attr == AttrType::PrimaryKey) return false;
        if (cols[i].Default.empty()) return false;
        for (size_t j = 0; j < i; ++j) {
            if (cols[j].Name == cols[i].Name) return false;
        }
    }
    return true;
}

}  // namespace game
