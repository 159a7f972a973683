/*
 * Checks the masking of UTF-8 text, in which each UTF-16 code unit is XORed with a one-byte mask
 * and the result is written as UTF-8 again. The tests compare hand-worked results, apply each
 * non-zero mask twice to get the text back, and cover NUL results and malformed input.
 */
#include <gtest/gtest.h>

#include "tools/common/CodeUnitMask.h"

namespace {

struct MaskCase {
    const char* what;
    std::string plain;
    std::uint8_t mask;
    std::string scrambled;
};

// Expected results worked out by hand from the code units: U+3042 ^ 0x17 = U+3055,
// U+8A9E ^ 0x17 = U+8A89, and the pair D83D DE00 (U+1F600) becomes D82A DE17 (U+1AA17).
TEST(CodeUnitMask, ScramblesEachUtf16CodeUnit) {
    // For ASCII, 'A' 0x41 ^ 0x17 = 0x56 'V' and '{' 0x7B ^ 0x17 = 0x6C 'l'. The length in bytes
    // can change: 'a' 0x61 ^ 0x80 = 0xE1, which takes two bytes in UTF-8.
    const MaskCase cases[] = {
        {"ascii", "A{", 0x17,
         "V"
         "l"},
        {"hiragana", "\u3042", 0x17, "\u3055"},
        {"kanji and ascii", "\u8A9E:1", 0x17, "\u8A89-&"},
        {"two-byte latin", "\u00E9", 0x17, "\u00FE"},
        {"outside the BMP", "\U0001F600", 0x17, "\U0001AA17"},
        {"mask with the high bit", "a", 0x80, "\u00E1"},
        {"empty", "", 0x17, ""},
    };
    for (const MaskCase& c : cases) {
        const std::optional<std::string> out = tools::ApplyCodeUnitMask(c.plain, c.mask);
        ASSERT_TRUE(out) << c.what;
        EXPECT_EQ(*out, c.scrambled) << c.what;
    }
}

TEST(CodeUnitMask, TwiceGivesTheTextBack) {
    const std::string text =
        "{\"gameMaster\":{\"npc_name\":[[\"id\",\"npc_name\"],[1,\"ユウキ\"],[2,\"Zoé\"],[3,\"😀\"]]}}";
    // Mask 0 is left out because it changes nothing. The mask touches only the low eight bits, so
    // surrogates stay surrogates of the same half and the masked text can still be encoded. The
    // counter is an int because a uint8_t would wrap at 255 and never end the loop.
    for (int mask = 1; mask <= 255; ++mask) {
        const auto once = tools::ApplyCodeUnitMask(text, static_cast<std::uint8_t>(mask));
        ASSERT_TRUE(once);
        EXPECT_NE(*once, text);
        const auto twice = tools::ApplyCodeUnitMask(*once, static_cast<std::uint8_t>(mask));
        ASSERT_TRUE(twice);
        EXPECT_EQ(*twice, text) << "mask " << mask;
    }
}

TEST(CodeUnitMask, AUnitEqualToTheMaskBecomesNulAndIsKept) {
    const auto out = tools::ApplyCodeUnitMask("xAx", 0x41);
    ASSERT_TRUE(out);
    // 'x' 0x78 ^ 0x41 = 0x39, so the result is '9', NUL, '9'. Code that treated it as a C string
    // would stop after one character.
    ASSERT_EQ(out->size(), 3u);
    EXPECT_EQ((*out)[1], '\0');
}

TEST(CodeUnitMask, RefusesInvalidUtf8) {
    const char* bad[] = {
        "\xC3",              // cut short
        "\xC0\xAF",          // overlong
        "\xED\xA0\x80",      // an encoded surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\x80",              // a lone continuation byte
    };
    // Refusal is an empty optional, distinct from the empty string that empty input gives.
    for (const char* s : bad) EXPECT_FALSE(tools::ApplyCodeUnitMask(s, 0x17)) << s;
}

}  // namespace
