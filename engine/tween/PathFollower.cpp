/*
 * Accumulates unwrapped distance and lets the path lookup apply the end rule.
 */
#include "engine/tween/PathFollower.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine::tw {

void PathFollower::place() {
    // On an empty path the object stays put, though update still grows distance.
    if (path.empty()) return;
    transform().setPosition(path.pointAtDistance(distance + offset, end));
}

void PathFollower::update() {
    distance += speed * static_cast<float>(Time::dt());
    place();
}

}  // namespace engine::tw
