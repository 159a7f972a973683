#pragma once
// A UTF-8 label laid out in its RectTransform with the UI font atlas (the same layout headless and
// windowed). Rich text is on by default (see RichText.h). Like any graphic it is a raycast target
// unless turned off; a label on a button does not steal its clicks, since a hit goes to the
// nearest handler at or above the graphic that was hit.
#include <optional>
#include <string>

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/text/TextAlignment.h"
#include "engine/ui/text/TextLayout.h"

namespace engine {

class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    float fontSize = 32.0f;
    bool bold = false;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // A rim of outlineColor, outlineWidth units of the rect wide (0: none), drawn under every
    // glyph, so that a label reads on light and dark backgrounds alike.
    Vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;

    // Laid out for the current text, style and rect (cached until one of them changes).
    const TextLayout& layout() const;
    // The displayed text without markup.
    std::string displayedText() const;
    Vec2 preferredSize() const { return layout().preferredSize(); }

    // The id of the <link> under a screen point (overlay canvases), or nullopt.
    std::optional<std::string> linkAt(Vec2 screenPoint) const;
    // Box coordinates of the layout (top-left origin, y down) <-> the rect's local coordinates.
    Vec2 boxToLocal(Vec2 box) const;
    Vec2 localToBox(Vec2 local) const;

private:
    std::string text_;
    struct Key {
        std::string text;
        float fontSize, lineSpacing, w, h;
        bool bold, richText, wrap;
        TextAlignment alignment;
        Vec4 color;
        bool operator==(const Key&) const = default;
    };
    mutable std::optional<Key> cachedKey_;
    mutable TextLayout cached_;
};

}  // namespace engine
