#pragma once
// Whole numbers written with leading zeros up to a width, for clocks and dates.
#include <charconv>
#include <cstdint>
#include <string>

// The sign comes before the zeros: -5 at width 2 reads "-05".
inline void AppendZeroPadded(std::string& out, int64_t v, int width) {
    char buf[24];
    const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude);
    (void)ec;
    if (v < 0) out += '-';
    for (int n = static_cast<int>(end - buf); n < width; ++n) out += '0';
    out.append(buf, end);
}
