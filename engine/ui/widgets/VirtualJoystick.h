#pragma once
// A floating stick: a press inside its area (a raycast-target graphic on its object) that no
// higher widget takes sets the centre; while held, direction = (pointer - centre) / radius,
// clamped to length 1; released, (0, 0). Without a press, WASD or the arrow keys give a
// normalised digital direction, and the input script's joystick value (Input::joystickOverride)
// applies when non-zero.
//
// Its look, when given: `base` is shown at the press point, sized to the stick's travel (2 x
// radius across), and `knob` where the stick points, both only while a finger holds the stick.
// They are UI objects under a rect (usually this one's), drawn over the area; they start hidden
// as their template makes them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/events/PointerEventHandler.h"

namespace engine {

class RectTransform;

class VirtualJoystick : public Component, public PointerEventHandler {
public:
    float radius = 100.0f;  // screen pixels
    Ref<RectTransform> base;
    Ref<RectTransform> knob;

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
    // Puts the base and the knob where the finger holds the stick, or hides them.
    void showLook();
    bool held_ = false;
    Vec2 centre_{0.0f, 0.0f};
    Vec2 stick_{0.0f, 0.0f};
};

}  // namespace engine
