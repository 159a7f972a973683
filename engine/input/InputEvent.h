#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

// Keys are SDL keycodes, so '1'..'9' are consecutive and ':' follows '9'.
using Key = int32_t;

// One raw input event, before sampling. Pointer events carry the pointer id: 0 is the mouse's left
// button, touches use their finger id + 1, other mouse buttons are negative (they never become the
// primary pointer).
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Joystick };
    Kind kind = Kind::PointerMove;
    int64_t pointer = 0;
    glm::vec2 position{0.0f, 0.0f};  // pointer position, or the joystick direction
    Key key = 0;
};

}  // namespace engine
