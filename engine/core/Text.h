#pragma once
// Locale-independent text helpers (the process runs in the "C" locale; never use printf-style
// float formatting for shown text).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::text {

// v with exactly `digits` decimals (0..17), halves rounded away from zero on v's exact binary
// value: fixed(2.5, 0) = "3", fixed(-0.125, 2) = "-0.13". Non-finite values give "nan"/"inf"/"-inf".
std::string fixed(double v, int digits);
// Shortest round-trip form ("0.1", "1e+20").
std::string toString(double v);
std::string toString(int64_t v);
// Code-unit conversions. Invalid sequences become U+FFFD.
// Lower-case hex digits, two per byte.
std::string hex(std::span<const uint8_t> bytes);

std::u16string utf8ToUtf16(std::string_view s);
std::string utf16ToUtf8(std::u16string_view s);

}  // namespace engine::text
