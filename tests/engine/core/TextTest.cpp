/*
 * Checks number formatting with a fixed count of decimals, and conversion between UTF-8 and UTF-16
 * with valid and malformed input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Text.h"

using namespace engine;

TEST(Text, FixedRoundsHalvesAwayFromZero) {
    struct Case {
        double v;
        int digits;
        const char* expected;
    };
    // Rounding acts on the exact binary value: 0.125 is a true tie and goes to 0.13, whereas 9.995
    // is stored slightly below the tie and gives 9.99. A negative value that rounds to zero loses
    // its sign.
    const Case cases[] = {
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {1.005, 2, "1.00"},  // 1.005 is 1.00499999... in binary
        {0.5, 0, "1"},
        {1.5, 0, "2"},
        {9.995, 2, "9.99"},
        {9.9999, 3, "10.000"},
        {0.0, 2, "0.00"},
        {-0.001, 2, "0.00"},
        {123456789.0, 1, "123456789.0"},
        {1e20, 0, "100000000000000000000"},
        {3.0, 0, "3"},
        {0.1, 5, "0.10000"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::fixed(c.v, c.digits), c.expected) << c.v << " " << c.digits;
    EXPECT_EQ(text::fixed(std::numeric_limits<double>::quiet_NaN(), 2), "nan");
    EXPECT_EQ(text::fixed(-INFINITY, 2), "-inf");
}

TEST(Text, Utf16ConversionWorksOnCodeUnits) {
    const std::string s = "A\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80";  // A é あ 😀
    const std::u16string u = text::utf8ToUtf16(s);
    // The emoji U+1F600 takes two units: 0xF600 remains after subtracting 0x10000, giving 0xD800 +
    // 0x3D and 0xDC00 + 0x200.
    EXPECT_EQ(u, (std::u16string{u'A', u'\u00E9', u'\u3042', 0xD83D, 0xDE00}));
    EXPECT_EQ(text::utf16ToUtf8(u), s);
}

TEST(Text, InvalidSequencesBecomeReplacementCharacters) {
    // The literal is split because "b" would otherwise be read as a further hex digit of the
    // escape.
    EXPECT_EQ(text::utf8ToUtf16("a\xFF"
                                "b"),
              (std::u16string{u'a', 0xFFFD, u'b'}));
    // Two bytes of an unfinished sequence yield one replacement character, not two.
    EXPECT_EQ(text::utf8ToUtf16("\xE3\x81"), (std::u16string{0xFFFD}));           // truncated
    EXPECT_EQ(text::utf8ToUtf16("\xC0\x80"), (std::u16string{0xFFFD}));           // overlong
    EXPECT_EQ(text::utf16ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");  // lone surrogate
}
