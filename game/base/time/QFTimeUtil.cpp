/*
 * Keeps the game's clock and converts between second counts, calendar fields and the master
 * tables' date texts. Times are mostly handled as wall-clock readings counted in seconds, with the
 * zone offset already added, rather than as UTC instants. The device's local reading plus one
 * shared difference gives the current time, and the day number and the term check without an
 * explicit time build on it. Until that difference is set it is zero and the device's own local
 * clock is used. Date texts pass through one strict parser, and a text it refuses makes the checks
 * answer false.
 */
#include "game/base/time/QFTimeUtil.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/base/constants/GlobalWord.h"
#include "game/base/util/QFUtil.h"
#include "game/base/util/ZeroPadded.h"

using namespace std::chrono;

namespace {

int64_t diffTimeFromServer = 0;

// Sum that sticks at the int64 limits instead of overflowing.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r = 0;
    // Only operands of the same sign can overflow, so the sign of b alone tells which limit was
    // crossed.
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return r;
}

// Reads between minDigits and maxDigits decimal digits at text[pos].
std::optional<int> ReadDigits(std::string_view text, size_t& pos, size_t minDigits, size_t maxDigits) {
    // pos moves only on success. Digits beyond maxDigits stay unread, so "123" read with a maximum
    // of 2 gives 12 and the separator check then fails on the 3. The small maximum also keeps v
    // from overflowing.
    size_t n = 0;
    int v = 0;
    while (pos + n < text.size() && n < maxDigits && text[pos + n] >= '0' && text[pos + n] <= '9') {
        v = v * 10 + (text[pos + n] - '0');
        ++n;
    }
    if (n < minDigits) return std::nullopt;
    pos += n;
    return v;
}

bool ReadChar(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// what names the calling method in the warning. The empty result is passed on, so each caller
// decides what a bad date means.
std::optional<QFTimeUtil::DateTime> ParseOrWarn(std::string_view dateStr, std::string_view what) {
    auto t = QFTimeUtil::ParseMasterDateTime(dateStr);
    if (!t) {
        std::string msg = "QFTimeUtil.";
        msg += what;
        msg += ": date \"";
        msg += dateStr;
        msg += "\" does not parse";
        engine::log::warn(msg);
    }
    return t;
}

}  // namespace

int64_t QFTimeUtil::GetDiffTimeFromServer() {
    return diffTimeFromServer;
}
void QFTimeUtil::SetDiffTimeFromServer(int64_t Diff) {
    diffTimeFromServer = Diff;
}
void QFTimeUtil::AddDiffTimeFromServer(int64_t Diff) {
    diffTimeFromServer = SaturatingAdd(diffTimeFromServer, Diff);
}

void QFTimeUtil::InitDiffTimeFromServer(double ServerTime) {
    // This test must come before the cast below: converting a NaN or an out-of-range double to an
    // integer is undefined. A refused value leaves the earlier difference in place.
    if (!std::isfinite(ServerTime) || ServerTime < static_cast<double>(MinSeconds) ||
        ServerTime > static_cast<double>(MaxSeconds)) {
        engine::log::warn("QFTimeUtil.InitDiffTimeFromServer: server time out of range, ignored");
        return;
    }
    constexpr int64_t japanOffset = 9 * 3600;
    // Both sides are wall-clock readings, so the difference holds the zone gap as well as the
    // clock error. With server time 1000000 and a correct device set to UTC, it is 1032400 -
    // 1000000 = 32400, and GetNow() then reads Japan time. On a correct device in Japan it is 0.
    int64_t server = GetUnixTime(GetDateTime(static_cast<int64_t>(ServerTime) + japanOffset));
    diffTimeFromServer = server - GetUnixTime(GetLocalNow());
}

QFTimeUtil::DateTime QFTimeUtil::GetLocalNow() {
    int64_t utc = engine::WallClock::nowUtc();
    return GetDateTime(SaturatingAdd(utc, engine::WallClock::localOffset(utc)));
}

int64_t QFTimeUtil::GetNow() {
    return SaturatingAdd(GetUnixTime(GetLocalNow()), diffTimeFromServer);
}

QFTimeUtil::DateTime QFTimeUtil::GetDateTime(int64_t UnixTime) {
    if (UnixTime < MinSeconds) UnixTime = MinSeconds;
    if (UnixTime > MaxSeconds) UnixTime = MaxSeconds;
    return DateTime{seconds{UnixTime}};
}

QFTimeUtil::DateTime QFTimeUtil::GetLocalDateTime(int64_t UnixTime) {
    return GetDateTime(SaturatingAdd(UnixTime, engine::WallClock::localOffset(UnixTime)));
}

QFTimeUtil::Fields QFTimeUtil::Split(DateTime t) {
    // Clamps first, so that the calendar types below get a day within the supported range.
    t = GetDateTime(GetUnixTime(t));
    // floor, not truncation, keeps the time of day non-negative before 1970: -1 second belongs to
    // the previous day at 23:59:59.
    local_days day = floor<days>(t);
    year_month_day ymd{day};
    hh_mm_ss<seconds> hms{t - day};
    return Fields{static_cast<int>(ymd.year()),
                  static_cast<int>(static_cast<unsigned>(ymd.month())),
                  static_cast<int>(static_cast<unsigned>(ymd.day())),
                  static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()),
                  static_cast<int>(weekday{day}.c_encoding())};
}

std::optional<QFTimeUtil::DateTime> QFTimeUtil::Make(int Year, int Month, int Day, int Hour, int Minute,
                                                     int Second) {
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > 31) return std::nullopt;
    if (Hour < 0 || Hour > 23 || Minute < 0 || Minute > 59 || Second < 0 || Second > 59) return std::nullopt;
    year_month_day ymd{year{Year}, month{static_cast<unsigned>(Month)}, day{static_cast<unsigned>(Day)}};
    // Catches days the month lacks, such as 2023-02-29, which pass the plain range checks above.
    if (!ymd.ok()) return std::nullopt;
    return local_days{ymd} + hours{Hour} + minutes{Minute} + seconds{Second};
}

std::string QFTimeUtil::GetTimeStrWithoutSeconds(int64_t UnixTime) {
    Fields f = Split(GetDateTime(UnixTime));
    std::string out;
    AppendZeroPadded(out, f.Month, 2);
    out += '/';
    AppendZeroPadded(out, f.Day, 2);
    out += ' ';
    AppendZeroPadded(out, f.Hour, 2);
    out += ':';
    AppendZeroPadded(out, f.Minute, 2);
    return out;
}

// The added minute means a started minute counts as a whole one: 0 and 59 both give 1 minute, and
// 90000 becomes 90060, which is 1 day, 1 hour and 1 minute.
std::string QFTimeUtil::GetTimeStrWithJapnanese(int64_t UnixTime) {
    // Truncating division keeps every part's sign with the value's, as a signed duration reads.
    int64_t v = SaturatingAdd(UnixTime, 60);
    std::string out;
    AppendZeroPadded(out, v / 86400, 0);
    out += "日";
    AppendZeroPadded(out, v / 3600 % 24, 0);
    out += "時間";
    AppendZeroPadded(out, v / 60 % 60, 0);
    out += "分";
    return out;
}

int64_t QFTimeUtil::GetNowDay() {
    int64_t now = GetNow();
    return now / 86400;
}

int QFTimeUtil::GetNowWeek() {
    DateTime boundary = GetDateTime(QFUtil::GetNextDate());
    // Steps back one day from the date of the boundary; 0 is Sunday, so a boundary on a Monday
    // gives 0.
    return static_cast<int>(weekday{floor<days>(boundary) - days{1}}.c_encoding());
}

// Month, day and hour may have one digit, but minutes and seconds need two: "2024-1-5 9:05:00"
// parses and "2024-1-5 9:5:00" does not. Trailing text is refused too.
std::optional<QFTimeUtil::DateTime> QFTimeUtil::ParseMasterDateTime(std::string_view text) {
    size_t pos = 0;
    auto y = ReadDigits(text, pos, 4, 4);
    if (!y || !ReadChar(text, pos, '-')) return std::nullopt;
    auto mo = ReadDigits(text, pos, 1, 2);
    if (!mo || !ReadChar(text, pos, '-')) return std::nullopt;
    auto d = ReadDigits(text, pos, 1, 2);
    if (!d || !ReadChar(text, pos, ' ')) return std::nullopt;
    auto h = ReadDigits(text, pos, 1, 2);
    if (!h || !ReadChar(text, pos, ':')) return std::nullopt;
    auto mi = ReadDigits(text, pos, 2, 2);
    if (!mi || !ReadChar(text, pos, ':')) return std::nullopt;
    auto s = ReadDigits(text, pos, 2, 2);
    if (!s || pos != text.size()) return std::nullopt;
    return Make(*y, *mo, *d, *h, *mi, *s);
}

std::optional<int64_t> QFTimeUtil::ConvertStringToDate(std::string_view Date) {
    auto t = ParseOrWarn(Date, "ConvertStringToDate");
    if (!t) return std::nullopt;
    return GetUnixTime(*t);
}

bool QFTimeUtil::IsDurgingTerm(std::string_view StartDate, std::string_view EndDate) {
    return IsDurgingTerm(StartDate, EndDate, GetDateTime(GetNow()));
}

// Both ends are inclusive, and MasterNone leaves its end open. An end that does not parse closes
// the term instead of opening it.
bool QFTimeUtil::IsDurgingTerm(std::string_view StartDate, std::string_view EndDate, DateTime Now) {
    if (StartDate != GlobalWord::MasterNone) {
        auto start = ParseOrWarn(StartDate, "IsDurgingTerm");
        if (!start || *start > Now) return false;
    }
    if (EndDate != GlobalWord::MasterNone) {
        auto end = ParseOrWarn(EndDate, "IsDurgingTerm");
        if (!end || *end < Now) return false;
    }
    return true;
}

bool QFTimeUtil::IsPrevDateTime(std::string_view dateStr, DateTime now) {
    auto t = ParseOrWarn(dateStr, "IsPrevDateTime");
    return t && GetUnixTime(now) >= GetUnixTime(*t);
}

// Not the plain opposite of IsPrevDateTime: for a text that does not parse, MasterNone included,
// both return false. At the exact second only IsPrevDateTime is true.
bool QFTimeUtil::IsFutureDateTime(std::string_view dateStr, DateTime now) {
    auto t = ParseOrWarn(dateStr, "IsFutureDateTime");
    return t && GetUnixTime(now) < GetUnixTime(*t);
}
