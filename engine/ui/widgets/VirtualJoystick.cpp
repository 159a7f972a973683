/*
 * Tracks a press as a centre and a stick vector, and answers direction from the first source that
 * applies: the held stick, the scripted override, then the keys. Focused text input silences the
 * keys alone.
 */
#include "engine/ui/widgets/VirtualJoystick.h"

#include "engine/input/Input.h"

namespace engine {
namespace {
// SDL keycodes of the arrow keys.
constexpr Key kRight = 0x4000004F, kLeft = 0x40000050, kDown = 0x40000051, kUp = 0x40000052;
}  // namespace

void VirtualJoystick::onPointerDown(const PointerEvent& e) {
    held_ = true;
    centre_ = e.position;
    stick_ = {0.0f, 0.0f};
}

void VirtualJoystick::follow(Vec2 p) {
    if (!held_) return;
    // With radius 100, a pointer (30, 40) from the centre gives (0.3, 0.4); at (300, 400) it is
    // cut to (0.6, 0.8).
    Vec2 d = radius > 0 ? (p - centre_) / radius : Vec2(0.0f, 0.0f);
    const float len = glm::length(d);
    if (len > 1.0f) d /= len;
    stick_ = d;
}

void VirtualJoystick::release() {
    held_ = false;
    stick_ = {0.0f, 0.0f};
}

Vec2 VirtualJoystick::direction() const {
    if (held_) return stick_;
    const Vec2 o = Input::joystickOverride();
    if (o.x != 0 || o.y != 0) {
        const float len = glm::length(o);
        return len > 1.0f ? o / len : o;
    }
    if (Input::textInputFocused()) return {0.0f, 0.0f};
    Vec2 k{0.0f, 0.0f};
    if (Input::keyHeld('d') || Input::keyHeld(kRight)) k.x += 1;
    if (Input::keyHeld('a') || Input::keyHeld(kLeft)) k.x -= 1;
    if (Input::keyHeld('w') || Input::keyHeld(kUp)) k.y += 1;
    if (Input::keyHeld('s') || Input::keyHeld(kDown)) k.y -= 1;
    const float len = glm::length(k);
    // Diagonals become about 0.707 per axis; opposite keys cancel to zero, which must not be
    // divided.
    return len > 0 ? k / len : k;
}

}  // namespace engine
