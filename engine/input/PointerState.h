#pragma once
#include <glm/vec2.hpp>

namespace engine {

// The primary pointer as sampled for this frame. `pressed` and `released` can both be set when a
// tap went down and up between two samples. Screen pixels, origin at the bottom left.
struct PointerState {
    bool held = false;
    bool pressed = false;
    bool released = false;
    glm::vec2 position{0.0f, 0.0f};
};

}  // namespace engine
