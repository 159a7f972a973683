#pragma once
// Forwards pointer down, drag and up on its object (it needs a raycast-target graphic) to
// BeganEvent, MoveEvent and EndEvent, unless IsLock is set.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/events/PointerEventHandler.h"

class TouchEventPanel : public engine::Component, public engine::PointerEventHandler {
public:
    using Event = std::function<void(const engine::PointerEvent&)>;
    Event BeganEvent;
    Event MoveEvent;
    Event EndEvent;
    bool IsLock = false;

    bool handlesDrag() const override { return true; }
    void onPointerDown(const engine::PointerEvent& e) override { Raise(BeganEvent, e); }
    void onDrag(const engine::PointerEvent& e) override { Raise(MoveEvent, e); }
    void onPointerUp(const engine::PointerEvent& e) override { Raise(EndEvent, e); }
    void onEndDrag(const engine::PointerEvent& e) override { Raise(EndEvent, e); }

private:
    void Raise(const Event& event, const engine::PointerEvent& e) const {
        if (!IsLock && event) event(e);
    }
};
