#pragma once
// Moves its object along a Path at a speed: each Update the travelled distance grows by
// speed x the scaled dt and the object goes to the point at (distance + offset) under the end
// rule. Path points are world positions. A disabled follower stands still and leaves its object
// where it is.
#include "engine/core/Component.h"
#include "engine/tween/Path.h"

namespace engine::tw {

class PathFollower : public Component {
public:
    Path path;
    float speed = 0.0f;     // units per second
    float offset = 0.0f;    // added to the travelled distance
    float distance = 0.0f;  // travelled so far
    PathEnd end = PathEnd::Stop;

    // Puts the object at the point for the current distance and offset.
    void place();

protected:
    void update() override;
};

}  // namespace engine::tw
