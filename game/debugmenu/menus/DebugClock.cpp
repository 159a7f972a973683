/*
 * Reads the game clock, prints it and steps it for the time menus. Step sends years and months
 * through calendar arithmetic in StepMonths, and adds the other units as seconds to the Unix time.
 * Both paths hand back the input when the result would leave the supported range.
 */
#include "game/debugmenu/menus/DebugClock.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "game/base/util/ZeroPadded.h"

namespace DebugMenu {
namespace {

QFTimeUtil::DateTime StepMonths(QFTimeUtil::DateTime t, int64_t months) {
    const QFTimeUtil::Fields f = QFTimeUtil::Split(t);
    // Months are counted from year 0 so that a carry into the year is plain division: 2024-01-31
    // plus 1 gives 24289, which is year 2024, month 2.
    const int64_t index = static_cast<int64_t>(f.Year) * 12 + (f.Month - 1) + months;
    // Integer division rounds toward zero, so negative indexes are shifted to round down: -1 gives
    // year -1, month 12.
    const int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
    const int month = static_cast<int>(index - year * 12) + 1;
    if (year < 1 || year > 9999) return t;
    using namespace std::chrono;
    const year_month_day_last last{std::chrono::year{static_cast<int>(year)},
                                   month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    // January 31 plus one month becomes February 29 in 2024 and February 28 in 2023.
    const int day = std::min(f.Day, static_cast<int>(static_cast<unsigned>(last.day())));
    return QFTimeUtil::Make(static_cast<int>(year), month, day, f.Hour, f.Minute, f.Second).value_or(t);
}

}  // namespace

QFTimeUtil::DateTime DebugClock::Now() {
    return QFTimeUtil::GetDateTime(QFTimeUtil::GetNow());
}

std::string DebugClock::Format(QFTimeUtil::DateTime t) {
    const QFTimeUtil::Fields f = QFTimeUtil::Split(t);
    std::string out;
    AppendZeroPadded(out, f.Year, 4);
    out += '/';
    AppendZeroPadded(out, f.Month, 2);
    out += '/';
    AppendZeroPadded(out, f.Day, 2);
    out += ' ';
    AppendZeroPadded(out, f.Hour, 2);
    out += ':';
    AppendZeroPadded(out, f.Minute, 2);
    out += ':';
    AppendZeroPadded(out, f.Second, 2);
    return out;
}

QFTimeUtil::DateTime DebugClock::Step(QFTimeUtil::DateTime t, Unit unit, int count) {
    int64_t seconds = 0;
    switch (unit) {
        case Unit::Year:
            return StepMonths(t, static_cast<int64_t>(count) * 12);
        case Unit::Month:
            return StepMonths(t, count);
        case Unit::Day:
            seconds = 86400;
            break;
        case Unit::Hour:
            seconds = 3600;
            break;
        case Unit::Minute:
            seconds = 60;
            break;
        case Unit::Second:
            seconds = 1;
            break;
    }
    // The product is 64-bit because seconds is, so a large count of days cannot overflow an int.
    const int64_t moved = QFTimeUtil::GetUnixTime(t) + seconds * count;
    if (moved < QFTimeUtil::MinSeconds || moved > QFTimeUtil::MaxSeconds) return t;
    return QFTimeUtil::GetDateTime(moved);
}

}  // namespace DebugMenu
