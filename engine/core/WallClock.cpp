/*
 * Tells the time from the system clock or from a virtual one driven by Time::unscaledTime(). The
 * virtual clock is an anchor pair, an instant and the unscaled time at which it held, and both are
 * replaced together so that elapsed time restarts at zero.
 */
#include "engine/core/WallClock.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {
namespace {
bool g_virtual = true;
int64_t g_start = 1735689600;  // 2025-01-01T00:00:00Z
double g_startUnscaled = 0;
}  // namespace

int64_t WallClock::nowUtc() {
    if (!g_virtual) return static_cast<int64_t>(std::time(nullptr));
    const double elapsed = Time::unscaledTime() - g_startUnscaled;
    // The small term absorbs rounding in summed frame times: an elapsed 0.9999999999 counts as one
    // full second.
    return g_start + static_cast<int64_t>(std::floor(elapsed + 1e-9));
}

int64_t WallClock::localOffset(int64_t t) {
    return localDateTime(t).utcOffset;
}

LocalDateTime WallClock::localDateTime(int64_t t) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    LocalDateTime out;
    // If the conversion fails, the struct's defaults are returned: the start of 1970 at offset 0.
    if (!localtime_r(&tt, &tm)) return out;
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    out.weekday = tm.tm_wday;
    out.yearDay = tm.tm_yday;
    out.utcOffset = tm.tm_gmtoff;
    return out;
}

void WallClock::useVirtual(int64_t startUtc) {
    g_virtual = true;
    g_start = startUtc;
    g_startUnscaled = Time::unscaledTime();
}

void WallClock::useReal() {
    g_virtual = false;
}
bool WallClock::isVirtual() {
    return g_virtual;
}

void WallClock::setVirtualNow(int64_t t) {
    g_start = t;
    g_startUnscaled = Time::unscaledTime();
}

void WallClock::setTimeZone(const std::string& tz) {
    if (tz.empty()) return;
    ::setenv("TZ", tz.c_str(), 1);
    ::tzset();
}

}  // namespace engine
