#pragma once
// What the canvases show this frame, in draw order, for the windowed renderer (headless mode
// draws nothing but may call it to inspect). Canvases come in ascending sortOrder (overlay ones;
// world-space canvases are flagged and drawn with the 3D scene); items in pre-order (children
// over parents, later siblings over earlier). Each item carries its graphic (Image, RawImage or
// Text: dispatch on the type), the transform from its rect's local space to world space (screen
// pixels for overlay canvases), the colour with canvas-group alpha applied, that alpha factor on
// its own (texts multiply it into their per-glyph colours), and the clip of the nearest RectMasks
// in canvas space.
//
// Canvas space is where a canvas is drawn flat: screen pixels (bottom-left origin) for overlay
// canvases, the root canvas's own local plane for world-space ones (worldToCanvas maps world
// points there; canvasToWorld places that plane in the scene).
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class Graphic;

struct UiDrawItem {
    Ref<Graphic> graphic;
    Mat4 localToWorld{1.0f};
    Rect rect;
    Vec4 color{1.0f};
    float groupAlpha = 1.0f;
    std::optional<Rect> clip;
};

struct UiCanvasDraw {
    Ref<Canvas> canvas;
    bool worldSpace = false;
    Mat4 canvasToWorld{1.0f};
    Mat4 worldToCanvas{1.0f};
    std::vector<UiDrawItem> items;
};

class UiDraw {
public:
    static std::vector<UiCanvasDraw> collect();
};

}  // namespace engine
