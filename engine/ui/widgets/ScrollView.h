#pragma once
// A vertical (or horizontal) scroll area: dragging moves `content` inside `viewport`, clamped so
// the content never leaves the viewport's edge. normalizedPosition 1 is the top (left for
// horizontal) and 0 the end. Put a RectMask on the viewport to clip drawing and hits; give the
// content a VerticalLayout with fitContent to stack rows.
#include "engine/core/Component.h"
#include "engine/ui/events/PointerEventHandler.h"
#include "engine/ui/events/UiSignal.h"

namespace engine {

class RectTransform;

class ScrollView : public Component, public PointerEventHandler {
public:
    Ref<RectTransform> viewport;  // defaults to this object's rect
    Ref<RectTransform> content;
    bool vertical = true;
    bool horizontal = false;

    // How far the content can travel (content size - viewport size, at least 0).
    float scrollRange() const;
    float normalizedPosition() const;
    void setNormalizedPosition(float v);
    Observable<float> onValueChanged() const { return changed_.asObservable(); }

    bool handlesClick() const override { return false; }
    bool handlesDrag() const override { return true; }
    void onBeginDrag(const PointerEvent& e) override { onDrag(e); }
    void onDrag(const PointerEvent& e) override;

private:
    Ref<RectTransform> viewRect() const;
    // Offset of the content from its start, in content-parent units, clamped.
    void setOffset(float offset);
    float offset() const;
    UiSignal<float> changed_;
};

}  // namespace engine
