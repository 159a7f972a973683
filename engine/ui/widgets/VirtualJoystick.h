#pragma once
// A floating stick: a press inside its area (a raycast-target graphic on its object) that no
// higher widget takes sets the centre; while held, direction = (pointer - centre) / radius,
// clamped to length 1; released, (0, 0). Without a press, WASD or the arrow keys give a
// normalised digital direction, and the input script's joystick value (Input::joystickOverride)
// applies when non-zero.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/events/PointerEventHandler.h"

namespace engine {

class VirtualJoystick : public Component, public PointerEventHandler {
public:
    float radius = 100.0f;  // screen pixels

    Vec2 direction() const;
    bool held() const { return held_; }
    Vec2 centre() const { return centre_; }

    bool handlesDrag() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent&) override { release(); }
    void onBeginDrag(const PointerEvent& e) override { follow(e.position); }
    void onDrag(const PointerEvent& e) override { follow(e.position); }
    void onEndDrag(const PointerEvent&) override { release(); }

protected:
    void onDisable() override { release(); }

private:
    void follow(Vec2 p);
    void release();
    bool held_ = false;
    Vec2 centre_{0.0f, 0.0f};
    Vec2 stick_{0.0f, 0.0f};
};

}  // namespace engine
