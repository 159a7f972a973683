/*
 * Covers the general game helpers: version gates, comma lists, URL stamping, the daily rollover,
 * colours, text formatting, aspect scaling, membership tests and id generation. Most tests run a
 * table of inputs and expected results through one helper. Where bad input is replaced by a
 * default, a log capture around the call checks that the replacement was also reported. The id
 * tests change the engine's master seed, which is shared by the whole process, and set it to a
 * fixed value again before they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Random.h"
#include "game/base/time/QFTimeUtil.h"
#include "game/base/util/QFUtil.h"

namespace {

// Builds Unix seconds from calendar fields. The date must exist, since the optional from Make is
// dereferenced unchecked.
int64_t At(int y, int mo, int d, int h, int mi, int s) {
    return QFTimeUtil::GetUnixTime(*QFTimeUtil::Make(y, mo, d, h, mi, s));
}

TEST(QFUtilVersion, ComparesPartsAsNumbers) {
    // The feature is unlocked when the app version is at least the target version. A target that
    // is not recognised as a version sets no limit.
    struct Case {
        const char* target;
        const char* app;
        bool unlocked;
    };
    const Case cases[] = {
        {"1.10.0", "1.9.9", false},                          // 10 > 9 as numbers, though not as text
        {"1.9.9", "1.10.0", true},  {"1.2", "1.2.0", true},  // a missing part is 0
        {"1.2.0", "1.2", true},     {"1.2.1", "1.2", false},
        {"1.2.3", "1.2.3", true},   {"1.2.4", "1.2.3", false},
        {"2.0.0", "10.0.0", true},  {"1.2.3.9", "1.2.3", true},  // parts after the patch are ignored
        {"null", "0.0.1", true},    {"", "0.0.1", true},
        {"3", "1.0.0", true},                                 // one digit: not a version, so no limit
        {"12", "1.0.0", true},                                // two digits side by side: still no match
        {"1.", "0.0.0", true},      {"1.0", "0.9.9", false},  // "1.0" is the shortest target that limits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QFUtil::IsUnlockTargetAppVer(c.target, c.app), c.unlocked)
            << "target " << c.target << " app " << c.app;
    }
}

TEST(QFUtilVersion, MalformedPartsCountZeroAndAreLogged) {
    {
        // Each block has its own capture, so a message logged by one call cannot satisfy the check
        // made for another.
        LogCapture log;
        // Target reads as 1.0.3: "x" is skipped.
        EXPECT_TRUE(QFUtil::IsUnlockTargetAppVer("1.x.3", "1.0.3"));
        EXPECT_NE(log.Take().find("\"x\""), std::string::npos);
    }
    {
        LogCapture log;
        // App reads as 1.2.0, below 1.2.1.
        EXPECT_FALSE(QFUtil::IsUnlockTargetAppVer("1.2.1", "1.2.beta"));
        EXPECT_NE(log.Take().find("beta"), std::string::npos);
    }
    {
        LogCapture log;
        // With the oversized part counted as 0 the target becomes 0.0.0, which app 1.0.0 reaches.
        EXPECT_TRUE(QFUtil::IsUnlockTargetAppVer("99999999999.0.0", "1.0.0"));  // overflow: skipped
        EXPECT_NE(log.Take().find("99999999999"), std::string::npos);
    }
    // Starting from -1 shows that all three outputs are written even when the result is false. The
    // empty middle part of "2..7" becomes 0 and the 7 stays in third place.
    int a = -1, b = -1, c = -1;
    EXPECT_FALSE(QFUtil::ParseVer("2..7", a, b, c));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 7);
    // Spaces around a part are accepted, and a missing third part is no error: the result is true
    // and c goes from 7 back to 0.
    EXPECT_TRUE(QFUtil::ParseVer(" 3 . 4", a, b, c));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, 0);
}

TEST(QFUtilCommaToArray, ParsesDecimalParts) {
    struct Case {
        const char* text;
        std::vector<int> values;
    };
    // The last row writes the smallest int as -2147483647 - 1 because the literal 2147483648 does
    // not fit an int, and a braced list of ints does not allow that narrowing.
    const Case cases[] = {
        {"3", {3}},
        {"1,2,3", {1, 2, 3}},
        {" 4 , -5,+6", {4, -5, 6}},
        {"0,2147483647,-2147483648", {0, 2147483647, -2147483647 - 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(QFUtil::CommaToArray(c.text), c.values) << c.text;
}

// Lists are read by position (one entry per rival runner): a part that does not parse counts
// 0 in its place, so the values after it stay on their own runners.
TEST(QFUtilCommaToArray, APartThatDoesNotParseCountsZeroInItsPlaceAndIsLogged) {
    struct Case {
        const char* text;
        std::vector<int> values;
        const char* logged;
    };
    const Case cases[] = {
        {"1,,2", {1, 0, 2}, "\"\" in \"1,,2\" is not a whole number"},
        {"a,7", {0, 7}, "\"a\" in"},
        {"1.5,2", {0, 2}, "\"1.5\" in"},
        {"5x", {0}, "\"5x\" in"},
        {"", {0}, "\"\" in"},
        {"2147483648", {0}, "\"2147483648\" in"},
        {"3,+-3,4", {3, 0, 4}, "\"+-3\" in"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(QFUtil::CommaToArray(c.text), c.values) << c.text;
        // The captured text is kept in a variable so that both searches below look at the same
        // output.
        const std::string logged = log.Take();
        EXPECT_NE(logged.find(c.logged), std::string::npos) << c.text << ": " << logged;
        EXPECT_NE(logged.find("counted as 0"), std::string::npos) << c.text;
    }
}

TEST(QFUtilCommaToArray, StringFormKeepsEmptyParts) {
    // The string form has nothing to convert, so an empty part stays an empty string and still
    // holds its position.
    EXPECT_EQ(QFUtil::CommaToArrayStr("a,,b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(QFUtil::CommaToArrayStr("abc"), (std::vector<std::string>{"abc"}));
}

TEST(QFUtilTimeStampUrl, AddsQueryWithTheRightSeparator) {
    EXPECT_EQ(QFUtil::GetTimeStampUrl("https://cdn.example/a.zip", 1704099600),
              "https://cdn.example/a.zip?t=1704099600");
    EXPECT_EQ(QFUtil::GetTimeStampUrl("https://cdn.example/a.zip?v=2", 1704099600),
              "https://cdn.example/a.zip?v=2&t=1704099600");
    // The stamp is appended as plain text: the address is not checked and a negative time keeps
    // its sign.
    EXPECT_EQ(QFUtil::GetTimeStampUrl("x", -5), "x?t=-5");
}

// The result is the first 04:00 strictly after the given time. At 03:59:59 that is one second
// away, while at exactly 04:00:00 it is a full day away.
TEST(QFUtilNextDate, DayTurnsAtFour) {
    struct Case {
        int64_t now;
        int64_t next;
    };
    const Case cases[] = {
        {At(2024, 1, 1, 3, 59, 0), At(2024, 1, 1, 4, 0, 0)},
        {At(2024, 1, 1, 3, 59, 59), At(2024, 1, 1, 4, 0, 0)},
        {At(2024, 1, 1, 4, 0, 0), At(2024, 1, 2, 4, 0, 0)},
        {At(2024, 1, 1, 0, 0, 0), At(2024, 1, 1, 4, 0, 0)},
        {At(2024, 1, 1, 23, 59, 59), At(2024, 1, 2, 4, 0, 0)},
        {At(2024, 2, 28, 12, 0, 0), At(2024, 2, 29, 4, 0, 0)},  // leap day
        {At(2024, 12, 31, 5, 0, 0), At(2025, 1, 1, 4, 0, 0)},
        {At(1969, 12, 31, 22, 0, 0), At(1970, 1, 1, 4, 0, 0)},  // before the epoch
    };
    for (const auto& c : cases) EXPECT_EQ(QFUtil::GetNextDate(c.now), c.next) << c.now;
}

TEST(QFUtilColor, ParsesHtmlCodesAndNames) {
    struct Case {
        const char* code;
        QFUtil::Color color;
    };
    // In the short forms each hex digit is doubled, so the single digit 8 means 0x88, or 136 of
    // 255.
    const float h = 0x88 / 255.0f;
    const Case cases[] = {
        {"#FF0000", {1, 0, 0, 1}},
        {"#00ff0080", {0, 1, 0, 128 / 255.0f}},
        {"#F80", {1, h, 0, 1}},
        {"#F808", {1, h, 0, h}},
        {"#0000FF00", {0, 0, 1, 0}},
        {"red", {1, 0, 0, 1}},
        {"Grey", {0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 1}},
        {"darkblue", {0, 0, 0xA0 / 255.0f, 1}},
    };
    for (const auto& c : cases) {
        QFUtil::Color got = QFUtil::GetColorFromCode(c.code);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(got[i], c.color[i]) << c.code << " channel " << i;
    }
}

TEST(QFUtilColor, UnparsableCodeGivesOpaqueBlackAndIsLogged) {
    // The near misses matter most here: "reddish" starts with a known name, "FF0000" lacks only
    // the hash and the last entry has a trailing space, so a code must match as a whole.
    for (const char* code : {"", "#", "#12345", "#GG0000", "FF0000", "reddish", "#FF0000 "}) {
        LogCapture log;
        EXPECT_EQ(QFUtil::GetColorFromCode(code), QFUtil::Color(0, 0, 0, 1)) << code;
        EXPECT_NE(log.Take().find("is not a colour"), std::string::npos) << code;
    }
}

TEST(QFUtilColor, BytesAndHex) {
    // NaN compares false with every bound, so a clamp built only on comparisons could let it
    // through to the integer conversion, where the result is undefined.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(QFUtil::ToByte(-1.0f), 0);
    EXPECT_EQ(QFUtil::ToByte(nan), 0);
    // 0.5 * 255 is 127.5 and the fraction is cut off, not rounded up to 128.
    EXPECT_EQ(QFUtil::ToByte(0.5f), 127);
    EXPECT_EQ(QFUtil::ToByte(1.0f), 255);
    EXPECT_EQ(QFUtil::ToByte(7.0f), 255);
    // Only red, green and blue are written; the alpha of 0.2 leaves no trace in the text.
    EXPECT_EQ(QFUtil::GetRGBHexFromColor({1.0f, 0.5f, 0.0f, 0.2f}), "FF7F00");
    // Parsing and formatting must return the same digits, including the leading zeros of small
    // channels such as 0A.
    EXPECT_EQ(QFUtil::GetRGBHexFromColor(QFUtil::GetColorFromCode("#0A0B0C")), "0A0B0C");
}

TEST(QFUtilText, SmallFormatters) {
    EXPECT_EQ(QFUtil::ConvertSecondToTimeString(0), "00:00");
    EXPECT_EQ(QFUtil::ConvertSecondToTimeString(125), "02:05");
    // Minutes do not carry over into hours: 6000 seconds are 100 minutes and take three digits.
    EXPECT_EQ(QFUtil::ConvertSecondToTimeString(6000), "100:00");
    // Dashes become slashes and the seconds are cut off. Text too short for that, as in the next
    // check, gives an empty string.
    EXPECT_EQ(QFUtil::GetArrangeTermStr("2024-03-05 10:00:00"), "2024/03/05 10:00");
    EXPECT_EQ(QFUtil::GetArrangeTermStr("ab"), "");
    EXPECT_EQ(QFUtil::SetColor("Hi", "#FF0000"), "<color=#FF0000>Hi</color>");
}

TEST(QFUtilAspect, FitsTheReferenceScreen) {
    EXPECT_FLOAT_EQ(QFUtil::GetAspectScale(640, 1136), 1.0f);
    EXPECT_FLOAT_EQ(QFUtil::GetAspectScale(320, 1136), 0.5f);  // narrower
    // A width of 1080 scales the reference height 1136 to 1136 * 1080 / 640 = 1917, and 1917 /
    // 1920 is about 0.998. Screens wider than the reference stay at 1, and a side of zero or less
    // gives 0.
    EXPECT_FLOAT_EQ(QFUtil::GetAspectScale(1080, 1920), 1136.0f * 1080 / 640 / 1920);
    EXPECT_FLOAT_EQ(QFUtil::GetAspectScale(1000, 1000), 1.0f);  // wider
    EXPECT_FLOAT_EQ(QFUtil::GetAspectScale(0, 1136), 0.0f);
    EXPECT_FLOAT_EQ(QFUtil::GetAspectScale(640, -1), 0.0f);
}

TEST(QFUtilContain, Membership) {
    const std::vector<int> a{1, 2, 3}, b{7, 3}, c{8, 9};
    const std::vector<std::string> keys{"x", "y"};
    EXPECT_TRUE(QFUtil::IsContainNum(2, a));
    EXPECT_FALSE(QFUtil::IsContainNum(4, a));
    EXPECT_TRUE(QFUtil::IsContainStr("y", keys));
    EXPECT_FALSE(QFUtil::IsContainStr("Y", keys));
    EXPECT_TRUE(QFUtil::IsContainNumbers(a, b));
    EXPECT_FALSE(QFUtil::IsContainNumbers(a, c));
    // An empty list shares no number with any other, so the answer is false.
    EXPECT_FALSE(QFUtil::IsContainNumbers({}, a));
    EXPECT_TRUE(QFUtil::SafeEquals(1.0f, 1.05f, 0.1f));
    EXPECT_FALSE(QFUtil::SafeEquals(1.0f, 1.2f, 0.1f));
}

}  // namespace

namespace {

// The alphabet leaves out characters that are easily confused, such as l, I, O, 0 and 1. The
// length of 64 makes it likely that a stray character would show up.
TEST(QFUtilIds, UserIdsFromTheUuidStreamAndWellFormedUuids) {
    const std::string alphabet = "abcdefghkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTVWXYZ23456789";
    engine::Random::setMasterSeed(7);
    const std::string id = QFUtil::GenerateUserID(64);
    ASSERT_EQ(id.size(), 64u);
    EXPECT_EQ(id.find_first_not_of(alphabet), std::string::npos) << id;
    engine::Random::setMasterSeed(7);
    // Setting the same seed again repeats the id, so GenerateUserID follows the master seed,
    // unlike CreateUuid in the next test.
    EXPECT_EQ(QFUtil::GenerateUserID(64), id);
    EXPECT_EQ(QFUtil::GenerateUserID(0), "");
    EXPECT_EQ(QFUtil::GenerateUserID(-3), "");

    const std::string uuid = QFUtil::CreateUuid();
    ASSERT_EQ(uuid.size(), 36u);
    // The dashes split the text into groups of 8, 4, 4, 4 and 12 digits. Index 14 opens the third
    // group and holds the UUID version.
    for (size_t dash : {8u, 13u, 18u, 23u}) EXPECT_EQ(uuid[dash], '-') << uuid;
    EXPECT_EQ(uuid[14], '4') << uuid;
    const std::string compact = QFUtil::GenerateUUIDv4();
    ASSERT_EQ(compact.size(), 32u);
    EXPECT_EQ(compact.find_first_not_of("0123456789abcdef"), std::string::npos) << compact;
    EXPECT_NE(compact, QFUtil::GenerateUUIDv4());
    engine::Random::setMasterSeed(1);
}

// User ids come from the OS: two installs run with the same seed must not share one.
TEST(QFUtilIds, UuidsDoNotFollowTheSeed) {
    engine::Random::setMasterSeed(7);
    const std::string first = QFUtil::CreateUuid();
    engine::Random::setMasterSeed(7);
    const std::string second = QFUtil::CreateUuid();
    engine::Random::setMasterSeed(1);
    EXPECT_NE(first, second);
    // Index 19 opens the fourth group. Its top two bits are fixed by the UUID variant, which
    // leaves only 8, 9, a or b.
    EXPECT_NE(std::string("89ab").find(first[19]), std::string::npos) << first;
}

}  // namespace
