#pragma once
// The rectangle of a UI object, extending its Transform. The object's Transform stays the single
// place its pose lives: the RectTransform derives the local position from the parent's rect, the
// anchors and anchoredPosition, and writes it to the Transform. Code that moves the Transform
// directly (a tween on localPosition, an animation clip) is picked up: the anchored position is
// re-derived from the written value at the next read or layout pass.
//
// Geometry, in the parent's local units:
//   anchor box   = parent rect spanned by anchorMin..anchorMax
//   size         = anchor box size + sizeDelta
//   pivot point  = anchor box point at `pivot` + anchoredPosition   (the Transform's local x, y)
//   rect()       = the rectangle relative to the pivot point: (-pivot * size, size)
// Under a screen-overlay canvas, world coordinates are screen pixels (bottom-left origin).
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    RectTransform();

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    void setSizeDelta(Vec2 v);
    // Sets sizeDelta so that the size becomes `size` with the current anchors.
    void setSize(Vec2 size);
    // Anchors 0..1, sizeDelta 0, anchoredPosition 0: fills the parent.
    void stretchToParent();

    Rect rect() const;
    Vec2 size() const;

    // Conversions. Screen conversions work under screen-overlay canvases (nullopt elsewhere or when
    // the transform is degenerate, e.g. scaled to 0).
    Vec3 localToWorld(Vec2 local) const;
    std::optional<Vec2> worldToLocal(Vec3 world) const;
    std::optional<Vec2> screenToLocal(Vec2 screen) const;
    std::optional<Vec2> localToScreen(Vec2 local) const;
    // The point in the root canvas's units (origin at the canvas's bottom-left).
    std::optional<Vec2> screenToCanvas(Vec2 screen) const;
    bool containsScreenPoint(Vec2 screen) const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void worldCorners(Vec3 out[4]) const;

    // The size of the parent's rect (a canvas's size for a canvas child; 0 without a parent rect).
    Vec2 parentSize() const;
    Ref<Canvas> canvas() const;
    bool underScreenOverlay() const;

    // Writes the derived local position to the Transform (after adopting an outside write), for
    // this object's ancestors first. The layout pass and every conversion call it.
    void sync() const;
    // The same for this object alone, its ancestors being current already (the layout pass goes
    // from the root down).
    void syncSelf() const;

private:
    Vec2 anchorReference() const;
    void adoptOutsideWrite() const;
    void writeLocal() const;
    bool drivenByCanvas() const;

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    mutable Vec2 anchored_{0.0f, 0.0f};
    // A rect starts as written at local (0, 0), where its object is made: a write to the
    // Transform before the first layout pass (a template placing its world-space canvas) is then
    // adopted like any later one instead of being overwritten by the default anchored position.
    mutable Vec2 lastWritten_{0.0f, 0.0f};
    mutable bool written_ = true;
    // The canvas on this object, looked up again only when a canvas comes or goes: layout asks
    // for it several times per rect and pass.
    Canvas* ownCanvas() const;
    mutable Canvas* ownCanvas_ = nullptr;
    mutable uint64_t ownCanvasGeneration_ = ~uint64_t{0};
};

}  // namespace engine
