#pragma once
// The wall clock: Unix seconds (UTC) and their local breakdown under the process's TZ.
//
// Real in windowed mode. Virtual in headless mode: it starts at a configured instant and advances
// with the unscaled clock (whole seconds), so runs are reproducible.
#include <cstdint>
#include <string>

namespace engine {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;        // 0 = Sunday
    int yearDay = 0;        // 0..365
    int64_t utcOffset = 0;  // seconds east of UTC
};

class WallClock {
public:
    static int64_t nowUtc();
    // Seconds east of UTC at instant t (localtime_r under TZ).
    static int64_t localOffset(int64_t t);
    static LocalDateTime localDateTime(int64_t t);

    // Headless: now = startUtc + whole unscaled seconds since the call.
    static void useVirtual(int64_t startUtc);
    static void useReal();
    static bool isVirtual();
    // Moves the virtual clock so that now is t (tests, debug tools).
    static void setVirtualNow(int64_t t);
    // Sets TZ for the process and re-reads it ("" leaves TZ as it is).
    static void setTimeZone(const std::string& tz);
};

}  // namespace engine
