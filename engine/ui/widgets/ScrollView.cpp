#include "engine/ui/widgets/ScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine {

Ref<RectTransform> ScrollView::viewRect() const {
    return viewport ? viewport : getComponent<RectTransform>();
}

float ScrollView::scrollRange() const {
    auto v = viewRect();
    if (!v || !content) return 0.0f;
    const float c = vertical ? content->size().y : content->size().x;
    const float w = vertical ? v->size().y : v->size().x;
    return std::max(0.0f, c - w);
}

// Vertical content hangs from the viewport's top: the offset is how far it has moved up.
// Horizontal content starts at the left: the offset is how far it has moved left.
float ScrollView::offset() const {
    if (!content) return 0.0f;
    const Vec2 a = content->anchoredPosition();
    return vertical ? a.y : -a.x;
}

void ScrollView::setOffset(float o) {
    if (!content) return;
    o = std::clamp(o, 0.0f, scrollRange());
    const float before = offset();
    Vec2 a = content->anchoredPosition();
    (vertical ? a.y : a.x) = vertical ? o : -o;
    content->setAnchoredPosition(a);
    if (before != o) changed_.invoke(normalizedPosition());
}

float ScrollView::normalizedPosition() const {
    const float r = scrollRange();
    return r <= 0 ? 1.0f : 1.0f - offset() / r;
}

void ScrollView::setNormalizedPosition(float v) {
    setOffset((1.0f - std::clamp(v, 0.0f, 1.0f)) * scrollRange());
}

void ScrollView::onDrag(const PointerEvent& e) {
    if (!content) return;
    const Transform* parent = content->transform().parentPtr();
    if (!parent) return;
    // The drag in the content's parent units, so scaled canvases scroll one-to-one with the finger.
    const auto pr = parent->gameObject().getComponent<RectTransform>();
    if (!pr) return;
    auto now = pr->worldToLocal(Vec3(e.position, 0.0f));
    auto before = pr->worldToLocal(Vec3(e.position - e.delta, 0.0f));
    if (!now || !before) return;
    const Vec2 d = *now - *before;
    setOffset(offset() + (vertical ? d.y : -d.x));
}

}  // namespace engine
