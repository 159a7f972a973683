/*
 * Checks text on its way to the screen: RichText::parse turns tagged text into characters that
 * point into a shared list of styles, TextLayout::build places them as glyphs, lines and link
 * boxes, and UiFonts supplies the glyphs. The parser tests compare the plain text and the style of
 * single characters. The layout tests measure a text once and derive their box widths from that,
 * so they don't depend on exact glyph widths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TextLayout.h"

using namespace engine;

namespace {
// The style outside any tag. Relative sizes and line heights below follow from its 32: 50% is 16,
// and two lines are 64 high.
TextStyle base() {
    TextStyle s;
    s.size = 32;
    s.color = {1, 1, 1, 1};
    return s;
}
}  // namespace

TEST(RichText, TagsAndUnknownTags) {
    struct Case {
        const char* in;
        const char* shown;
    };
    // Only a recognised, closed tag disappears. A "<" that begins no tag, or one that is never
    // closed, stays as typed, and <br> turns into a newline.
    const Case cases[] = {
        {"plain", "plain"},
        {"<b>bold</b> and <color=#FF0000>red</color>", "bold and red"},
        {"<size=40>big</size><voffset=0.5em>up</voffset>", "bigup"},
        {"<i>italic</i> <u>under</u> <sprite=3>", "italic under "},
        {"a < b and <3 and 5>4", "a < b and <3 and 5>4"},
        {"unclosed <b", "unclosed <b"},
        {"line<br>break", "line\nbreak"},
        {"<link=\"https://a.b/c\">terms</link>", "terms"},
        {"\xE2\x88\x92 \xC3\x97 \xC3\xB7", "\xE2\x88\x92 \xC3\x97 \xC3\xB7"},
    };
    for (const auto& c : cases) EXPECT_EQ(RichText::parse(c.in, base()).plain(), c.shown) << c.in;
    // With the third argument false, tags are not read and show as ordinary text.
    EXPECT_EQ(RichText::parse("<b>x</b>", base(), false).plain(), "<b>x</b>");
}

TEST(RichText, StylesFollowTheStacks) {
    // The shown characters are a to g, at indices 0 to 6. The colour's last two hex digits are
    // alpha: 80 is 128, so 128/255.
    auto rt = RichText::parse(
        "a<color=#00FF0080>b<color=red>c</color>d</color><b>e</b><size=50%>f</size><link='id'>g</link>",
        base());
    ASSERT_EQ(rt.chars.size(), 7u);
    // A character stores an index into rt.styles, not a style of its own.
    auto style = [&](size_t i) { return rt.styles[static_cast<size_t>(rt.chars[i].style)]; };
    EXPECT_EQ(style(0).color, glm::vec4(1, 1, 1, 1));
    EXPECT_NEAR(style(1).color.g, 1.0f, 1e-6);
    EXPECT_NEAR(style(1).color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(style(2).color, glm::vec4(1, 0, 0, 1));
    EXPECT_NEAR(style(3).color.a, 128 / 255.0f, 1e-6);  // back to the outer colour
    EXPECT_TRUE(style(4).bold);
    EXPECT_FLOAT_EQ(style(5).size, 16.0f);
    EXPECT_FALSE(style(5).bold);
    ASSERT_EQ(rt.links.size(), 1u);
    EXPECT_EQ(rt.links[0], "id");
    // An index into rt.links; -1 marks a character outside any link.
    EXPECT_EQ(style(6).link, 0);
    EXPECT_EQ(style(5).link, -1);
    // Malformed UTF-8 shows replacement characters rather than being dropped or over-read.
    EXPECT_EQ(RichText::parse("a\xC3", base()).plain(), "a\xEF\xBF\xBD");
}

// A length that is not finite drops its tag like any malformed one; equal styles are shared, so a
// long text under one tag keeps one style instead of one per character.
TEST(RichText, NonFiniteLengthsDropTheTag) {
    for (const char* tag : {"<voffset=nan>", "<voffset=NaN>", "<voffset=inf>", "<voffset=-infinity>",
                            "<voffset=1e38em>", "<size=nan>", "<size=inf%>", "<size=1e38em>"}) {
        SCOPED_TRACE(tag);
        // Long enough that one style per character would show at once in the style count.
        const std::string text = tag + std::string(100000, 'x');
        const RichText rt = RichText::parse(text, base());
        ASSERT_EQ(rt.chars.size(), 100000u);
        ASSERT_EQ(rt.styles.size(), 1u);
        EXPECT_EQ(rt.styles[0], base());
        TextLayoutSettings s{2000, 100000, TextAlignment::UpperLeft, true, 1.0f};
        // 200 characters are enough here, since this part only looks for positions that are not
        // finite.
        const TextLayout layout = TextLayout::build(RichText::parse(tag + std::string(200, 'x'), base()), s);
        for (const auto& g : layout.glyphs()) {
            ASSERT_TRUE(std::isfinite(g.y0) && std::isfinite(g.y1) && std::isfinite(g.x0))
                << "glyph laid out at NaN";
        }
    }
}

// Many distinct styles, each found again later: every character still takes its own style.
TEST(RichText, ManyStylesKeepTheirCharacters) {
    std::string text;
    for (int i = 1; i <= 2000; ++i) text += "<size=" + std::to_string(i) + ">a</size>";
    // The second run asks for the same 2000 sizes again, so each b must share the style of the a
    // written 2000 characters earlier.
    for (int i = 1; i <= 2000; ++i) text += "<size=" + std::to_string(i) + ">b</size>";
    const RichText rt = RichText::parse(text, base());
    ASSERT_EQ(rt.chars.size(), 4000u);
    // The base style takes no extra entry, because no character is shown in it except through
    // <size=32>, which equals it.
    EXPECT_EQ(rt.styles.size(), 2000u);
    for (size_t i = 0; i < 2000; ++i) {
        EXPECT_EQ(rt.chars[i].style, rt.chars[i + 2000].style);
        EXPECT_FLOAT_EQ(rt.styles[static_cast<size_t>(rt.chars[i].style)].size, static_cast<float>(i + 1));
    }
}

TEST(TextLayout, WrapsAtSpacesAndAligns) {
    auto rt = RichText::parse("hello world again", base());
    TextLayoutSettings s{1000, 100, TextAlignment::UpperLeft, true, 1.0f};
    const auto one = TextLayout::build(rt, s);
    EXPECT_EQ(one.lineCount(), 1);
    const float full = one.preferredSize().x;
    // 0.7 of the one-line width is too narrow for all three words, so the text breaks once.
    s.width = full * 0.7f;
    const auto two = TextLayout::build(rt, s);
    EXPECT_EQ(two.lineCount(), 2);
    EXPECT_FLOAT_EQ(two.preferredSize().y, 64.0f);
    // The width is still the narrow one, so a single line shows that wrapping is off.
    s.wrap = false;
    EXPECT_EQ(TextLayout::build(rt, s).lineCount(), 1);

    // Centred text sits in the middle of the box both ways.
    s = TextLayoutSettings{1000, 100, TextAlignment::MiddleCenter, true, 1.0f};
    const auto mid = TextLayout::build(rt, s);
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& g : mid.glyphs()) {
        minX = std::min(minX, g.x0);
        maxX = std::max(maxX, g.x1);
    }
    // The tolerance allows for glyph edges that don't fill the measured width of the line exactly.
    EXPECT_NEAR((minX + maxX) / 2, 500.0f, 3.0f);
    // A long word with no space breaks inside the word rather than overflowing forever.
    s = TextLayoutSettings{40, 100, TextAlignment::UpperLeft, true, 1.0f};
    // At size 32, a box 40 wide holds very few letters, so ten need more than two lines.
    EXPECT_GT(TextLayout::build(RichText::parse("abcdefghij", base()), s).lineCount(), 2);
}

TEST(TextLayout, LinkBoxesCoverTheLinkOnly) {
    auto rt = RichText::parse("Read the <link=\"https://example.com/terms\">terms of use</link> now", base());
    TextLayoutSettings s{2000, 40, TextAlignment::UpperLeft, false, 1.0f};
    const auto lay = TextLayout::build(rt, s);
    ASSERT_EQ(lay.linkBoxes().size(), 1u);
    const auto& b = lay.linkBoxes()[0];
    // "Read the " comes before the link, so its box can't start at 0.
    EXPECT_GT(b.x0, 0.0f);
    // y = 16 is the middle of the single 32 high line. Two pixels to either side, or y = 45 below
    // the line, must miss.
    EXPECT_EQ(lay.linkAt({(b.x0 + b.x1) / 2, 16}), std::optional<std::string>("https://example.com/terms"));
    EXPECT_EQ(lay.linkAt({b.x0 - 2, 16}), std::nullopt);
    EXPECT_EQ(lay.linkAt({b.x1 + 2, 16}), std::nullopt);
    EXPECT_EQ(lay.linkAt({(b.x0 + b.x1) / 2, 45}), std::nullopt);

    // Wrapped over two lines the link gets a box on each.
    auto rt2 = RichText::parse("<link=x>aaaa bbbb</link>", base());
    const float w = TextLayout::build(rt2, {1000, 100, TextAlignment::UpperLeft, true, 1}).preferredSize().x;
    // 0.6 of the full width holds one of the two equal words but not both, so the link is split
    // between two lines.
    const auto wrapped = TextLayout::build(rt2, {w * 0.6f, 100, TextAlignment::UpperLeft, true, 1});
    EXPECT_EQ(wrapped.lineCount(), 2);
    EXPECT_EQ(wrapped.linkBoxes().size(), 2u);
}

#include <imgui.h>

#include "engine/ui/text/UiFonts.h"

TEST(UiFonts, HasTheMathSignsTheGameShows) {
    for (uint32_t cp : {0x00D7u, 0x00F7u, 0x2212u}) {
        const ImFontGlyph* g = UiFonts::glyph(false, cp);
        // Not enough alone: a missing code point returns the fallback glyph, not null, so the code
        // point is compared as well.
        ASSERT_TRUE(g);
        EXPECT_EQ(g->Codepoint, cp);
        EXPECT_EQ(UiFonts::glyph(true, cp)->Codepoint, cp);
    }
    // A code point outside the atlas falls back instead of failing.
    EXPECT_EQ(UiFonts::glyph(false, 0x1F600), UiFonts::font(false)->FallbackGlyph);
}
