/*
 * Turns pointer events into a stick vector and keeps the look in step with it. A press fixes the
 * centre, drags recompute the stick against it, and release zeroes it; each change ends in
 * showLook(), which reads that same state. direction() answers from the held stick first, then the
 * override, then the keyboard.
 */
#include "engine/ui/widgets/VirtualJoystick.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine {
namespace {
// SDL keycodes of the arrow keys.
constexpr Key kRight = 0x4000004F, kLeft = 0x40000050, kDown = 0x40000051, kUp = 0x40000052;
}  // namespace

void VirtualJoystick::onPointerDown(const PointerEvent& e) {
    held_ = true;
    centre_ = e.position;
    stick_ = {0.0f, 0.0f};
    showLook();
}

void VirtualJoystick::follow(Vec2 p) {
    if (!held_) return;
    // With radius 100, a pointer 50 px right gives (0.5, 0), and 150 px gives (1.5, 0), cut to (1,
    // 0) below. A radius of 0 or less gives no deflection instead of a division by zero.
    Vec2 d = radius > 0 ? (p - centre_) / radius : Vec2(0.0f, 0.0f);
    const float len = glm::length(d);
    if (len > 1.0f) d /= len;
    stick_ = d;
    showLook();
}

void VirtualJoystick::release() {
    held_ = false;
    stick_ = {0.0f, 0.0f};
    showLook();
}

void VirtualJoystick::showLook() {
    for (RectTransform* r : {base.get(), knob.get()})
        if (r) r->gameObject().setActive(held_);
    if (!held_) return;
    // The look's local positions live in its parent's rect; the press is in screen pixels.
    auto parentRect = [](const RectTransform& r) {
        const Transform* parent = r.transform().parentPtr();
        return parent ? parent->gameObject().getComponent<RectTransform>() : Ref<RectTransform>();
    };
    auto put = [](RectTransform& r, Vec2 local) {
        r.transform().setLocalPosition({local.x, local.y, r.transform().localPosition().z});
    };
    if (RectTransform* b = base.get())
        if (auto rect = parentRect(*b)) {
            // Mapping a second point one radius away converts screen pixels to local units: if 100
            // px spans 50 units, the base becomes 100 units across.
            const auto at = rect->screenToLocal(centre_),
                       rim = rect->screenToLocal(centre_ + Vec2(radius, 0.0f));
            if (at && rim) {
                put(*b, *at);
                b->setSize(Vec2(2.0f * glm::length(*rim - *at)));
            }
        }
    if (RectTransform* k = knob.get())
        if (auto rect = parentRect(*k))
            if (const auto at = rect->screenToLocal(centre_ + stick_ * radius)) put(*k, *at);
}

Vec2 VirtualJoystick::direction() const {
    // A finger resting at the centre returns (0, 0) here and still overrides the keys.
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
    // W with D gives (1, 1), scaled to about (0.71, 0.71); opposite keys cancel to zero, which
    // must not be divided.
    return len > 0 ? k / len : k;
}

}  // namespace engine
