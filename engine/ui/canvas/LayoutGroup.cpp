/*
 * Places the active children that have a RectTransform one after another along one axis and aligns
 * them across the other. The main extent is measured first, so that fitContent can resize the
 * group before its cross space is read. A pen then walks the children, setting anchors, optional
 * cross size and position.
 */
#include "engine/ui/canvas/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine {

void LayoutGroup::arrangeAxis(bool horizontal) {
    auto self = getComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> kids;
    for (Transform* c : transform().childList()) {
        if (!c->gameObject().activeSelf()) continue;
        if (auto r = c->gameObject().getComponent<RectTransform>()) kids.push_back(r.get());
    }
    float extent = horizontal ? paddingLeft : paddingTop;
    for (RectTransform* r : kids) {
        const Vec2 s = r->size();
        extent += horizontal ? s.x : s.y;
    }
    // There is one gap fewer than children: two of 100 with spacing 5 and paddings of 10 need 225.
    if (!kids.empty()) extent += spacing * static_cast<float>(kids.size() - 1);
    extent += horizontal ? paddingRight : paddingBottom;
    if (fitContent) {
        Vec2 size = self->size();
        if (horizontal)
            size.x = extent;
        else
            size.y = extent;
        self->setSize(size);
    }
    const Vec2 own = self->size();
    const float crossSpace =
        horizontal ? own.y - paddingTop - paddingBottom : own.x - paddingLeft - paddingRight;
    float pen = horizontal ? paddingLeft : paddingTop;
    for (RectTransform* r : kids) {
        // Children hang from the group's top-left corner.
        r->setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        // Read after the anchors collapse to a point, where size equals sizeDelta, so s can be
        // passed to setSizeDelta directly.
        Vec2 s = r->size();
        if (controlCrossSize) {
            (horizontal ? s.y : s.x) = crossSpace;
            r->setSizeDelta(s);
        }
        const float c = horizontal ? s.y : s.x;
        // Negative when the child is larger than the space; centring then overflows both sides
        // equally.
        const float free = crossSpace - c;
        const float off = childAlignment == Align::Start    ? 0.0f
                          : childAlignment == Align::Center ? free * 0.5f
                                                            : free;
        // The anchored position places the pivot, not a corner: pen 10, width 100 and pivot 0.5
        // give x = 60. Down is negative y.
        const Vec2 p = r->pivot();
        if (horizontal)
            r->setAnchoredPosition({pen + p.x * s.x, -(paddingTop + off) - (1.0f - p.y) * s.y});
        else
            r->setAnchoredPosition({paddingLeft + off + p.x * s.x, -pen - (1.0f - p.y) * s.y});
        pen += (horizontal ? s.x : s.y) + spacing;
    }
}

}  // namespace engine
