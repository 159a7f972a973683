#pragma once
#include "engine/core/Math.h"

namespace engine {

// Screen pixels, bottom-left origin.
struct PointerEvent {
    Vec2 position{0.0f, 0.0f};
    Vec2 pressPosition{0.0f, 0.0f};
    Vec2 delta{0.0f, 0.0f};  // since the previous drag event
};

}  // namespace engine
