#pragma once
// Lays out rich text in a box, with glyph metrics from the UI font atlas. Coordinates are pixels
// in the box with the origin at its top-left corner and y pointing down; the Text widget maps them
// to its rectangle. Lines wrap at spaces (or inside a word longer than the line) when `wrap` is
// set; '\n' always breaks. Text that does not fit overflows the box.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TextAlignment.h"

namespace engine {

struct TextLayoutSettings {
    float width = 0;
    float height = 0;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
};

class TextLayout {
public:
    struct Glyph {
        char32_t codepoint;
        bool bold;
        glm::vec4 color;
        float x0, y0, x1, y1;  // quad in the box
        float u0, v0, u1, v1;  // atlas coordinates
    };
    struct LinkBox {
        int link;
        float x0, y0, x1, y1;
    };

    static TextLayout build(const RichText& text, const TextLayoutSettings& settings);

    // Visible glyphs only (no quads for spaces).
    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    // One box per link per line it covers, spanning the characters' advances and the line height.
    const std::vector<LinkBox>& linkBoxes() const { return linkBoxes_; }
    const std::vector<std::string>& links() const { return links_; }
    // The id of the link under a point of the box, if any.
    std::optional<std::string> linkAt(glm::vec2 p) const;

    int lineCount() const { return lines_; }
    // The size the text needs (widest line; sum of line heights).
    glm::vec2 preferredSize() const { return preferred_; }

private:
    std::vector<Glyph> glyphs_;
    std::vector<LinkBox> linkBoxes_;
    std::vector<std::string> links_;
    int lines_ = 0;
    glm::vec2 preferred_{0.0f, 0.0f};
};

}  // namespace engine
