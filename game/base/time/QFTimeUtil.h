#pragma once
// The game clock and the date functions of master data.
//
// Game seconds count from 1970-01-01 00:00 on the device's *local* wall clock, with no time-zone
// conversion: on a device at UTC+9 GetNow is Unix time + 32,400. Every stored game time uses this
// clock, so stored times agree with each other on one device; a change of time zone shifts them.
// A DateTime is such a zone-less date and time of day, to the second, kept within the years
// 0001 to 9999 so that every value can be printed.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

class QFTimeUtil {
public:
    using DateTime = std::chrono::local_seconds;

    // Master-data date format: "2024-3-5 7:05:00".
    static constexpr std::string_view DateFormat = "yyyy-M-d H:mm:ss";
    static constexpr DateTime UnixEpoch{};
    static constexpr int64_t MinSeconds = -62135596800;  // 0001-01-01 00:00:00
    static constexpr int64_t MaxSeconds = 253402300799;  // 9999-12-31 23:59:59

    // A screen to show during maintenance; nothing sets it yet.
    static inline engine::Ref<engine::GameObject> MaintenanceScreen{};

    // Offset added by GetNow (0 unless a server time was taken over).
    static int64_t GetDiffTimeFromServer();
    static void SetDiffTimeFromServer(int64_t Diff);
    static void AddDiffTimeFromServer(int64_t Diff);
    // ServerTime: the server's seconds, taken as Japan time (UTC+9).
    static void InitDiffTimeFromServer(double ServerTime);

    // Local wall-clock seconds plus the server offset.
    static int64_t GetNow();
    // Local wall-clock date and time, without the server offset.
    static DateTime GetLocalNow();

    static int64_t GetUnixTime(DateTime t) { return t.time_since_epoch().count(); }
    // UnixEpoch plus the seconds (clamped to the DateTime range).
    static DateTime GetDateTime(int64_t UnixTime);
    // The seconds taken as universal time and shown in the device's time zone.
    static DateTime GetLocalDateTime(int64_t UnixTime);
    // "MM/dd HH:mm".
    static std::string GetTimeStrWithoutSeconds(int64_t UnixTime);
    // A duration, rounded up by a minute, as days "日" hours "時間" minutes "分".
    static std::string GetTimeStrWithJapnanese(int64_t UnixTime);
    // Whole days since the epoch on the game clock.
    static int64_t GetNowDay();
    // Day of the week (Sunday 0 .. Saturday 6) of the game day, which turns at 04:00.
    static int GetNowWeek();

    // Empty when the text does not have the form of DateFormat or names no real date.
    static std::optional<DateTime> ParseMasterDateTime(std::string_view dateStr);
    static std::optional<int64_t> ConvertStringToDate(std::string_view Date);
    // True when Now lies within [StartDate, EndDate]; either end may be "none" (open).
    // A date that does not parse is logged and makes the answer false.
    static bool IsDurgingTerm(std::string_view StartDate, std::string_view EndDate);
    static bool IsDurgingTerm(std::string_view StartDate, std::string_view EndDate, DateTime Now);
    // now is at or after / before the date; false when the date does not parse.
    static bool IsPrevDateTime(std::string_view dateStr, DateTime now);
    static bool IsFutureDateTime(std::string_view dateStr, DateTime now);

    // Calendar parts of a DateTime.
    struct Fields {
        int Year, Month, Day, Hour, Minute, Second;
        int DayOfWeek;  // Sunday 0
    };
    static Fields Split(DateTime t);
    // Empty when the fields name no real date and time of day.
    static std::optional<DateTime> Make(int Year, int Month, int Day, int Hour, int Minute, int Second);
};
