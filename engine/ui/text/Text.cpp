/*
 * Turns the label's string into a cached TextLayout and maps points between the layout's box and
 * the RectTransform. layout() rebuilds when its key differs from the last one; linkAt() goes from
 * screen to local to box coordinates, then asks that layout.
 */
#include "engine/ui/text/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine {

const TextLayout& Text::layout() const {
    auto rt = rectTransform();
    const Vec2 size = rt ? rt->size() : Vec2(0.0f, 0.0f);
    // Everything the build below depends on must be in this key, or a change to it would leave a
    // stale layout.
    Key k{text_, fontSize, lineSpacing, size.x, size.y, bold, richText, wrap, alignment, color};
    if (!cachedKey_ || !(*cachedKey_ == k)) {
        TextStyle base;
        base.color = color;
        base.bold = bold;
        base.size = fontSize;
        cached_ = TextLayout::build(RichText::parse(text_, base, richText),
                                    TextLayoutSettings{size.x, size.y, alignment, wrap, lineSpacing});
        cachedKey_ = std::move(k);
    }
    return cached_;
}

std::string Text::displayedText() const {
    TextStyle base;
    return RichText::parse(text_, base, richText).plain();
}

Vec2 Text::boxToLocal(Vec2 box) const {
    auto rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    // Local y points up and box y down, so both conversions measure from the top edge, r.y +
    // r.height.
    return {r.x + box.x, r.y + r.height - box.y};
}

Vec2 Text::localToBox(Vec2 local) const {
    auto rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    return {local.x - r.x, r.y + r.height - local.y};
}

std::optional<std::string> Text::linkAt(Vec2 screenPoint) const {
    auto rt = rectTransform();
    if (!rt) return std::nullopt;
    auto local = rt->screenToLocal(screenPoint);
    if (!local) return std::nullopt;
    return layout().linkAt(localToBox(*local));
}

}  // namespace engine
