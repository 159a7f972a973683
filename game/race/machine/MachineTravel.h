#pragma once
// One frame of a machine moved by its runner's state along one world axis (the elevator's
// platform along y, the ship along z): a part found at or past its end is put exactly there and
// the move reports arrival, so the machine completes one frame after crossing its end.
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game::race {

// True when the part was already at or past `end` (and is now exactly there); else it moves on by
// speed x frame time.
inline bool AdvanceAlong(engine::Transform& part, int axis, float end, float speed) {
    engine::Vec3 p = part.position();
    const bool arrived = p[axis] >= end;
    p[axis] = arrived ? end : p[axis] + speed * static_cast<float>(engine::Time::dt());
    part.setPosition(p);
    return arrived;
}

}  // namespace game::race
