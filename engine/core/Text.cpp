/*
 * Formats numbers, converts between UTF-8 and UTF-16 and writes bytes as hex, independent of the
 * locale. Number text comes from std::to_chars, and fixed() rounds the digits itself. The
 * converters do not report errors: malformed input becomes U+FFFD and the scan goes on.
 */
#include "engine/core/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::text {

std::string fixed(double v, int digits) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    digits = std::clamp(digits, 0, 17);
    // The exact decimal expansion of v has at most (53 - exponent) fractional digits; print it
    // exactly, then round by hand so ties go away from zero.
    int exp2 = 0;
    std::frexp(v, &exp2);
    // frexp gives exponent 0 for 0.5, so 53 digits, and 4 for 8.0, so 49. The lower bound
    // guarantees that the digit deciding the rounding exists.
    const int exact = std::clamp(53 - exp2, digits + 1, 1100);
    // The largest double has 309 integer digits, so 330 also covers the point.
    std::vector<char> buf(static_cast<size_t>(exact) + 330);
    auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v), std::chars_format::fixed, exact);
    std::string s(buf.data(), res.ptr);
    const size_t dot = s.find('.');
    std::string intPart = s.substr(0, dot);
    std::string frac = dot == std::string::npos ? std::string() : s.substr(dot + 1);
    frac.resize(static_cast<size_t>(std::max(exact, digits)), '0');
    std::string keep = intPart + frac.substr(0, static_cast<size_t>(digits));
    // The expansion is exact, so the first dropped digit decides alone: 0.125 to 2 digits gives
    // 0.13, but 1.005 gives 1.00 because its stored value lies just below.
    const bool roundUp = frac[static_cast<size_t>(digits)] >= '5';
    if (roundUp) {
        // Carries through nines: 9.96 to 1 digit keeps "99", turns it into "00" and gains a
        // leading 1, which gives "10.0".
        int i = static_cast<int>(keep.size()) - 1;
        for (; i >= 0; --i) {
            if (keep[static_cast<size_t>(i)] == '9') {
                keep[static_cast<size_t>(i)] = '0';
            } else {
                ++keep[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) keep.insert(keep.begin(), '1');
    }
    // Measured after the carry, which may have added an integer digit.
    const size_t intLen = keep.size() - static_cast<size_t>(digits);
    std::string out = keep.substr(0, intLen);
    if (digits > 0) out.append(".").append(keep, intLen);
    // A negative value that rounds to zero loses its sign: -0.001 to 2 digits gives "0.00".
    const bool zero = std::all_of(keep.begin(), keep.end(), [](char c) { return c == '0'; });
    if (std::signbit(v) && !zero) out.insert(out.begin(), '-');
    return out;
}

std::string toString(double v) {
    // Without a precision, to_chars writes the shortest text that reads back as the same double.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string toString(int64_t v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::u16string utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // Enough for any input: no step writes more units than it reads bytes.
    out.reserve(s.size());
    size_t i = 0;
    const size_t n = s.size();
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < n) {
        const unsigned char c = byte(i);
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 || (c >> 4) == 0xE || (c >> 3) == 0x1E) {
            // The lead byte gives the length and the top bits, and each continuation byte adds
            // six: E2 82 AC builds 0x2, 0x82, then 0x20AC.
            const size_t need = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
            uint32_t v = need == 2 ? (c & 0x1Fu) : need == 3 ? (c & 0x0Fu) : (c & 0x07u);
            size_t k = 1;
            for (; k < need && i + k < n && (byte(i + k) & 0xC0) == 0x80; ++k)
                v = (v << 6) | (byte(i + k) & 0x3Fu);
            if (k == need) {
                // Rejects overlong forms, surrogates and values past U+10FFFF. C0 80 decodes to 0,
                // below 0x80, so the pair becomes one U+FFFD.
                const uint32_t minimum = need == 2 ? 0x80 : need == 3 ? 0x800 : 0x10000;
                if (v >= minimum && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) cp = v;
                len = need;
            } else {
                len = k;  // skip the broken sequence's valid prefix
            }
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t cp = s[i];
        // Only a high surrogate followed by a low one is joined: D83D DE00 gives U+1F600. A lone
        // half, also at the end of the input, becomes U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::string hex(std::span<const uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first, so byte i fills characters 2i and 2i + 1, which the UUID formatting
        // relies on.
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

}  // namespace engine::text
