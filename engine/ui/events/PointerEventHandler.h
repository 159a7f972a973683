#pragma once
// Implemented by components that take pointer events (buttons, toggles, fields, scrollers, and
// game components such as link or touch panels). A hit on a graphic goes to the nearest
// component at or above it that handles clicks; a drag to the nearest one that handles drags.
#include "engine/ui/events/PointerEvent.h"

namespace engine {

class PointerEventHandler {
public:
    virtual ~PointerEventHandler() = default;

    virtual bool handlesClick() const { return true; }
    virtual bool handlesDrag() const { return false; }
    // False: the handler still takes (blocks) the pointer but gets no events.
    virtual bool acceptsPointer() const { return true; }

    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
};

}  // namespace engine
