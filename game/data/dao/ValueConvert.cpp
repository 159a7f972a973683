/*
 * Turns a DataValue into an integer, double or text by testing which alternative it holds, and
 * hands back the caller's fallback when none fits. Text is parsed by two strict helpers, and every
 * double bound for an integer goes through one rounding and clamping step. The Format functions
 * write into fixed local buffers, and ToText relies on them for numbers.
 */
#include "game/data/dao/ValueConvert.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {

namespace {

// The whole text must be consumed: "12" parses, while "12abc", " 12", "+12" and out-of-range
// numbers fail. On failure out may already be changed, as "12abc" leaves 12 in it, so use it only
// after true.
bool ParseInt64(std::string_view s, int64_t& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseDouble(std::string_view s, double& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out, std::chars_format::general);
    return ec == std::errc() && ptr == end;
}

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. NaN is tested first because it
// would pass both range checks and reach an undefined cast; infinities clamp.
int64_t RoundToInt64(double d, int64_t fallback) {
    if (std::isnan(d)) return fallback;
    const double r = std::nearbyint(d);
    // 2^63 is exactly representable; anything at or past it does not fit.
    if (r >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (r < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

}  // namespace

int64_t ToInt64(const DataValue& v, int64_t fallback) {
    if (const auto* i = std::get_if<int64_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) return RoundToInt64(*d, fallback);
    if (const auto* s = std::get_if<std::string>(&v)) {
        int64_t i = 0;
        // Integers are tried first because a double cannot hold every value above 2^53. "1e3"
        // falls through to the double parse and gives 1000.
        if (ParseInt64(*s, i)) return i;
        double d = 0;
        if (ParseDouble(*s, d)) return RoundToInt64(d, fallback);
    }
    return fallback;
}

int32_t ToInt32(const DataValue& v, int32_t fallback) {
    // Narrowing clamps instead of wrapping: 3000000000 becomes 2147483647.
    const int64_t i = ToInt64(v, fallback);
    if (i > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (i < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(i);
}

double ToDouble(const DataValue& v, double fallback) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (const auto* s = std::get_if<std::string>(&v)) {
        double d = 0;
        if (ParseDouble(*s, d)) return d;
    }
    return fallback;
}

std::string ToText(const DataValue& v, std::string_view fallback) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<int64_t>(&v)) return FormatInt64(*i);
    if (const auto* d = std::get_if<double>(&v)) return FormatDouble(*d);
    return std::string(fallback);
}

DataValue FromSqlLiteral(std::string_view literal) {
    // The length check keeps a lone quote from counting as both ends.
    if (literal.size() >= 2 && literal.front() == '\'' && literal.back() == '\'') {
        std::string text;
        const std::string_view inner = literal.substr(1, literal.size() - 2);
        for (size_t i = 0; i < inner.size(); ++i) {
            text += inner[i];
            // Skips the second quote of a pair, so 'it''s' yields it's.
            if (inner[i] == '\'' && i + 1 < inner.size() && inner[i + 1] == '\'') ++i;
        }
        return text;
    }
    int64_t i = 0;
    if (ParseInt64(literal, i)) return i;
    double d = 0;
    if (ParseDouble(literal, d)) return d;
    return std::string(literal);
}

std::string FormatInt64(int64_t i) {
    char buf[24];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, i);
    return std::string(buf, ec == std::errc() ? ptr : buf);
}

std::string FormatFloat(float f) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

std::string FormatDouble(double d) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

}  // namespace game
