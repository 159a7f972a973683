#pragma once
// Engine-internal: a circle swept through the xz plane against obstacle footprints, sliding
// along what it meets. Vec2 holds (x, z).
#include <span>

#include "engine/core/Math.h"

namespace engine::physics {

struct Footprint {
    enum class Kind { Rect, Circle };
    Kind kind = Kind::Circle;
    Vec2 center{0.0f, 0.0f};
    Vec2 u{1.0f, 0.0f};  // rect: unit axis of half.x; half.y lies along perp(u)
    Vec2 half{0.0f, 0.0f};
    float radius = 0.0f;  // circle
};

struct SweepResult {
    Vec2 end{0.0f, 0.0f};
    bool hit = false;
};

// At most `sweeps` sweeps: each moves to the first contact, then the rest of the move loses its
// part along the contact normal. A circle that starts touching or inside a footprint may move
// along or away from it, never deeper into it.
SweepResult sweepCircle(Vec2 start, float radius, Vec2 delta, std::span<const Footprint> obstacles,
                        int sweeps);

}  // namespace engine::physics
