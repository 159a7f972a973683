#pragma once
// One value of a result row: SQL NULL, a 64-bit integer, a double, UTF-8 text or a blob.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

using DataValue = std::variant<std::monostate, int64_t, double, std::string, std::vector<uint8_t>>;

inline bool IsNull(const DataValue& v) {
    return std::holds_alternative<std::monostate>(v);
}
