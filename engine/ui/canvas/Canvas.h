#pragma once
// The root of a UI tree. A screen-overlay canvas on a root object lays itself over the whole
// screen: its transform is placed so that world units of its subtree are screen pixels (origin
// bottom-left), scaled by its CanvasScaler; its rect is the screen divided by that scale.
// Overlay canvases draw after the 3D scene in ascending sortOrder and are hit-tested in the
// reverse order. A world-space canvas is positioned by its transform and sized by its
// RectTransform; it draws with the scene and takes no pointer input.
//
// A canvas below another canvas is part of it unless overrideSorting is set.
#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Math.h"
#include "engine/ui/canvas/CanvasRenderMode.h"

namespace engine {

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenOverlay;
    int sortOrder = 0;
    bool overrideSorting = false;

    // The nearest canvas above this one, if any.
    Ref<Canvas> parentCanvas() const;
    // A root overlay canvas: no parent canvas (or overrideSorting) and ScreenOverlay.
    bool isRootOverlay() const;
    // The root canvas this one belongs to for drawing and sorting.
    Ref<Canvas> rootCanvas();
    // Scale from the CanvasScaler on this object (1 without one, or for world-space canvases).
    float scaleFactor() const;
    // Size of the canvas in its own units.
    Vec2 size() const;
    // Places a root overlay canvas over the screen (the UI system calls it every layout pass).
    void syncToScreen();
    // Creation order, for ties in sortOrder.
    uint64_t order() const { return creationIndex(); }

    // Every canvas, in creation order: the UI system lays them out without walking the world.
    static const ComponentList<Canvas>& all();
    // Changes whenever a canvas is created or destroyed: what a rect found about canvases holds
    // while it stays the same.
    static uint64_t generation();

protected:
    void awake() override;
};

}  // namespace engine
