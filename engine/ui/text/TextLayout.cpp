/*
 * Places styled characters as textured quads in a box. build() first pairs each character with its
 * glyph and scaled advance, then splits these items into lines, measures each line, and finally
 * walks the lines from the top to emit glyph quads and link boxes. Lines are index ranges over the
 * one item array, so the placement pass needs the totals of the measuring pass before it can align
 * anything.
 */
#include "engine/ui/text/TextLayout.h"

#include <imgui.h>

#include <algorithm>

#include "engine/ui/text/UiFonts.h"

namespace engine {
namespace {

// The style pointer refers into the RichText being laid out and lives only during build(); what
// the result needs is copied.
struct Item {
    char32_t cp;
    const TextStyle* style;
    const ImFontGlyph* glyph;
    float scale;
    float advance;
};

struct Line {
    size_t begin, end;  // [begin, end) of items; end excludes a breaking '\n'
    float width = 0;    // without trailing spaces
    float height = 0, ascent = 0;
};

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

}  // namespace

TextLayout TextLayout::build(const RichText& text, const TextLayoutSettings& st) {
    TextLayout out;
    out.links_ = text.links;
    std::vector<Item> items;
    items.reserve(text.chars.size());
    for (const auto& c : text.chars) {
        const TextStyle& s = text.styles[static_cast<size_t>(c.style)];
        // Glyph metrics are for kBaseSize, so size 16 scales them by 0.5.
        const float scale = s.size / UiFonts::kBaseSize;
        if (c.codepoint == U'\n') {
            items.push_back(Item{c.codepoint, &s, nullptr, scale, 0.0f});
            continue;
        }
        const char32_t cp = c.codepoint == U'\t' ? U' ' : c.codepoint;
        const ImFontGlyph* g = UiFonts::glyph(s.bold, cp);
        items.push_back(Item{cp, &s, g, scale, g ? g->AdvanceX * scale : 0.0f});
    }

    // Greedy line breaking.
    std::vector<Line> lines;
    size_t start = 0;
    float pen = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.cp == U'\n') {
            lines.push_back(Line{start, i});
            start = i + 1;
            pen = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        // A space never starts a new line; it may hang past the right edge.
        if (isSpace(it.cp)) {
            lastSpace = i;
        } else if (st.wrap && i > start && pen + it.advance > st.width + 1e-3f) {
            size_t next = i;
            // Break after the last space, or right before this item when the line has none.
            if (lastSpace != SIZE_MAX && lastSpace >= start) next = lastSpace + 1;
            lines.push_back(Line{start, next});
            start = next;
            pen = 0;
            // Items after the break move to the new line, so their width is counted again. With
            // 30-pixel characters and width 130, "ab cd" overflows at 'd'; the pen restarts at 30
            // for 'c' and 'd' ends at 60.
            for (size_t k = start; k < i; ++k) pen += items[k].advance;
            lastSpace = SIZE_MAX;
        }
        pen += it.advance;
    }
    // The last line is added even when empty, so empty text has one line and a final '\n' opens
    // another.
    lines.push_back(Line{start, items.size()});

    // Line metrics: the tallest size on a line sets its height and its baseline.
    float total = 0;
    for (auto& l : lines) {
        // Trailing spaces do not count towards the width, so they do not shift centred or
        // right-aligned text.
        size_t e = l.end;
        while (e > l.begin && isSpace(items[e - 1].cp)) --e;
        for (size_t k = l.begin; k < e; ++k) l.width += items[k].advance;
        const Item* probe = nullptr;
        for (size_t k = l.begin; k < l.end; ++k) {
            probe = &items[k];
            l.height = std::max(l.height, items[k].style->size);
            l.ascent = std::max(l.ascent, UiFonts::font(items[k].style->bold)->Ascent * items[k].scale);
        }
        if (!probe) {  // an empty line keeps the height of the break that made it
            const Item* nb =
                l.end < items.size() ? &items[l.end] : (l.begin > 0 ? &items[l.begin - 1] : nullptr);
            const float size =
                nb ? nb->style->size : (text.styles.empty() ? UiFonts::kBaseSize : text.styles[0].size);
            l.height = size;
            l.ascent = UiFonts::font(false)->Ascent * size / UiFonts::kBaseSize;
        }
        // Only the height is scaled, not the ascent, so the extra spacing falls below the text and
        // the first baseline stays put.
        l.height *= st.lineSpacing;
        total += l.height;
        out.preferred_.x = std::max(out.preferred_.x, l.width);
    }
    out.preferred_.y = total;
    out.lines_ = static_cast<int>(lines.size());

    const int a = static_cast<int>(st.alignment);
    const int col = a % 3, row = a / 3;
    // Text taller than the box gives a negative top for the middle and lower rows. With height 100
    // and total 64, the middle row starts at 18 and the lower at 36.
    float top = row == 0 ? 0.0f : row == 1 ? (st.height - total) * 0.5f : st.height - total;
    for (const auto& l : lines) {
        float x = col == 0 ? 0.0f : col == 1 ? (st.width - l.width) * 0.5f : st.width - l.width;
        const float baseline = top + l.ascent;
        for (size_t k = l.begin; k < l.end; ++k) {
            const Item& it = items[k];
            if (it.glyph && it.glyph->Visible) {
                const ImFont* f = UiFonts::font(it.style->bold);
                // Glyph offsets count from the ascent line, so subtracting the scaled ascent sets
                // all sizes on one baseline. The offset is subtracted because y points down.
                const float gy = baseline - f->Ascent * it.scale - it.style->voffset;
                out.glyphs_.push_back(Glyph{it.cp, it.style->bold, it.style->color,
                                            x + it.glyph->X0 * it.scale, gy + it.glyph->Y0 * it.scale,
                                            x + it.glyph->X1 * it.scale, gy + it.glyph->Y1 * it.scale,
                                            it.glyph->U0, it.glyph->V0, it.glyph->U1, it.glyph->V1});
            }
            if (it.style->link >= 0) {
                auto& boxes = out.linkBoxes_;
                const float y0 = top - it.style->voffset, y1 = top + l.height - it.style->voffset;
                // A character extends the previous box if it continues the same link at the same
                // top; a new line or a changed offset starts another box.
                if (!boxes.empty() && boxes.back().link == it.style->link &&
                    std::abs(boxes.back().x1 - x) < 1e-3f && boxes.back().y0 == y0)
                    boxes.back().x1 = x + it.advance;
                else
                    boxes.push_back(LinkBox{it.style->link, x, y0, x + it.advance, y1});
            }
            x += it.advance;
        }
        top += l.height;
    }
    return out;
}

std::optional<std::string> TextLayout::linkAt(glm::vec2 p) const {
    // Right and bottom edges are excluded, so a point on the border of two touching boxes belongs
    // to one.
    for (const auto& b : linkBoxes_)
        if (p.x >= b.x0 && p.x < b.x1 && p.y >= b.y0 && p.y < b.y1)
            return links_[static_cast<size_t>(b.link)];
    return std::nullopt;
}

}  // namespace engine
