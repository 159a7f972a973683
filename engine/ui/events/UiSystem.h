#pragma once
// Routes the pointer to widgets, in the UI-events phase (works at time scale 0).
//
// Hit testing: overlay canvases in descending sortOrder (ties: the later canvas first), and within
// a canvas in reverse draw order (later siblings and children above their parents). The first
// active, enabled raycast-target graphic whose rect holds the point is hit, whatever its alpha.
// CanvasGroup.blocksRaycasts = false removes a subtree; a RectMask clips it. The hit goes to the
// nearest PointerEventHandler at or above the graphic; one that does not accept the pointer (not
// interactable) still takes the hit but gets nothing.
//
// A click is a press and a release on the same handler. A press that moves further than the drag
// threshold on a drag handler (scroll views) becomes a drag instead of a click.
//
// Work posted with post() (test input, events from ImGui editing) runs at the start of the next
// UI-events phase. The layout pass (layout groups, rect sync) runs then and at the end of the late
// update, before drawing.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class InputField;

class UiSystem {
public:
    struct Hit {
        Ref<Graphic> graphic;
        Ref<Component> clickHandler;
        Ref<Component> dragHandler;
    };

    static void install();
    static void reset();

    // The screen the overlay canvases cover, in pixels (the app keeps it current).
    static Vec2 screenSize();
    static void setScreenSize(Vec2 s);
    static float dragThreshold();
    static void setDragThreshold(float px);

    static std::optional<Hit> raycast(Vec2 screen);
    // Canvases that take pointer input, top first.
    static std::vector<Ref<Canvas>> canvasesTopDown();
    static void layoutAll();
    static void post(std::function<void()> fn, Lifetime lifetime = {});

    static Ref<InputField> focusedField();
    static void setFocusedField(Ref<InputField> f);

    // Engine-internal: the UI-events phase.
    static void processEvents();
    // Runs a synthetic press and release at a point (ui::tapAt uses it).
    static void tap(Vec2 screen);
};

}  // namespace engine
