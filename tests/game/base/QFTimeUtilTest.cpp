/*
 * Pins down the calendar helpers: conversion between Unix seconds and date fields, parsing of the
 * master data date format, checks against a term with open ends, and display strings. The tests
 * share a small helper that builds a date from its fields. Those that judge a term pass in a fixed
 * current time, so nothing depends on the real clock. Where a helper takes text that does not
 * parse, the tests expect an empty or false result, and one of them also reads the log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LogCapture.h"
#include "game/base/time/QFTimeUtil.h"

namespace {

// Make gives an empty optional for an impossible date and this dereferences it unchecked, so pass
// only fields that form a real date.
QFTimeUtil::DateTime At(int y, int mo, int d, int h, int mi, int s) {
    return *QFTimeUtil::Make(y, mo, d, h, mi, s);
}

TEST(QFTimeUtilCalendar, SecondsAndDatesRoundTrip) {
    EXPECT_EQ(QFTimeUtil::GetUnixTime(QFTimeUtil::UnixEpoch), 0);
    EXPECT_EQ(QFTimeUtil::GetUnixTime(At(2024, 1, 1, 0, 0, 0)), 1704067200);
    // 1704099600 is 09:00:00 on 1 January 2024, and 3725 seconds are 1 hour, 2 minutes and 5
    // seconds, which gives 10:02:05.
    auto f = QFTimeUtil::Split(QFTimeUtil::GetDateTime(1704099600 + 3725));
    EXPECT_EQ(f.Year, 2024);
    EXPECT_EQ(f.Month, 1);
    EXPECT_EQ(f.Day, 1);
    EXPECT_EQ(f.Hour, 10);
    EXPECT_EQ(f.Minute, 2);
    EXPECT_EQ(f.Second, 5);
    EXPECT_EQ(f.DayOfWeek, 1);  // a Monday
    // One second before the epoch has to fall back into the previous day, 23:59:59 in 1969.
    // Division that truncates toward zero would get this wrong.
    auto before = QFTimeUtil::Split(QFTimeUtil::GetDateTime(-1));
    EXPECT_EQ(before.Year, 1969);
    EXPECT_EQ(before.Hour, 23);
    EXPECT_EQ(before.Second, 59);
    // Far outside the calendar: clamped, still printable.
    EXPECT_EQ(QFTimeUtil::Split(QFTimeUtil::GetDateTime(INT64_MAX)).Year, 9999);
    EXPECT_EQ(QFTimeUtil::Split(QFTimeUtil::GetDateTime(INT64_MIN)).Year, 1);
    EXPECT_FALSE(QFTimeUtil::Make(2023, 2, 29, 0, 0, 0));
    EXPECT_FALSE(QFTimeUtil::Make(2024, 1, 1, 24, 0, 0));
}

TEST(QFTimeUtilCalendar, MasterDateFormat) {
    struct Case {
        const char* text;
        std::optional<int64_t> seconds;
    };
    const Case cases[] = {
        {"2024-1-1 0:00:00", 1704067200},
        {"2024-01-01 00:00:00", 1704067200},
        {"2024-3-5 7:05:09", QFTimeUtil::GetUnixTime(At(2024, 3, 5, 7, 5, 9))},
        {"2024-2-29 23:59:59", QFTimeUtil::GetUnixTime(At(2024, 2, 29, 23, 59, 59))},
        {"2023-2-29 0:00:00", std::nullopt},  // no such day
        {"24-3-5 7:05:00", std::nullopt},     // year needs four digits
        {"2024-3-5 7:5:00", std::nullopt},    // minutes need two
        {"2024-3-5 24:00:00", std::nullopt},
        {"2024-3-5 7:05:00 ", std::nullopt},  // trailing text
        {"2024/3/5 7:05:00", std::nullopt},
        {"none", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        auto t = QFTimeUtil::ParseMasterDateTime(c.text);
        // Fatal on a mismatch, because the comparison below dereferences both optionals after
        // testing only one of them.
        ASSERT_EQ(t.has_value(), c.seconds.has_value()) << c.text;
        if (t) {
            EXPECT_EQ(QFTimeUtil::GetUnixTime(*t), *c.seconds) << c.text;
        }
    }
}

TEST(QFTimeUtilCalendar, TermWithOpenEnds) {
    const auto now = At(2024, 6, 1, 12, 0, 0);
    struct Case {
        const char* start;
        const char* end;
        bool inside;
    };
    const Case cases[] = {
        {"none", "none", true},
        {"2024-6-1 12:00:00", "2024-6-1 12:00:00", true},  // both ends included
        {"2024-6-1 12:00:01", "none", false},
        {"none", "2024-6-1 11:59:59", false},
        {"2024-5-1 0:00:00", "2024-7-1 0:00:00", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QFTimeUtil::IsDurgingTerm(c.start, c.end, now), c.inside) << c.start << " .. " << c.end;
    }
    // The exact moment counts as past and not as future, so a date equal to now satisfies only one
    // of the two checks.
    EXPECT_TRUE(QFTimeUtil::IsPrevDateTime("2024-6-1 12:00:00", now));
    EXPECT_FALSE(QFTimeUtil::IsFutureDateTime("2024-6-1 12:00:00", now));
    EXPECT_TRUE(QFTimeUtil::IsFutureDateTime("2024-6-1 12:00:01", now));
}

TEST(QFTimeUtilCalendar, BadDatesAreFalseAndLogged) {
    const auto now = At(2024, 6, 1, 12, 0, 0);
    LogCapture log;
    EXPECT_FALSE(QFTimeUtil::IsDurgingTerm("someday", "none", now));
    EXPECT_FALSE(QFTimeUtil::IsDurgingTerm("none", "2024-13-1 0:00:00", now));
    // An unreadable date is neither past nor future, so one check cannot be replaced by the
    // negation of the other.
    EXPECT_FALSE(QFTimeUtil::IsPrevDateTime("", now));
    EXPECT_FALSE(QFTimeUtil::IsFutureDateTime("", now));
    EXPECT_FALSE(QFTimeUtil::ConvertStringToDate("x").has_value());
    EXPECT_NE(log.Take().find("\"someday\" does not parse"), std::string::npos);
}

TEST(QFTimeUtilText, Formats) {
    // Seconds are dropped, not rounded: 07:04:59 stays 07:04.
    EXPECT_EQ(QFTimeUtil::GetTimeStrWithoutSeconds(QFTimeUtil::GetUnixTime(At(2024, 3, 5, 7, 4, 59))),
              "03/05 07:04");
    EXPECT_EQ(QFTimeUtil::GetTimeStrWithJapnanese(0), "0日0時間1分");
    // The minute shown is the number of whole minutes plus one: 59 seconds left reads as 1 minute,
    // and exactly 58 minutes reads as 59.
    EXPECT_EQ(QFTimeUtil::GetTimeStrWithJapnanese(86400 + 3600 + 59), "1日1時間1分");
    EXPECT_EQ(QFTimeUtil::GetTimeStrWithJapnanese(3 * 86400 + 23 * 3600 + 58 * 60), "3日23時間59分");
}

}  // namespace
