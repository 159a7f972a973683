#pragma once
// In its first frame, puts its follower at the spline point that lies the follower's speed x 3.4
// along the spline, and sets the follower's offset to that point's spline parameter.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Path.h"

namespace engine::tw {
class PathFollower;
}

class Test2 : public engine::Component {
public:
    engine::tw::Path Spline;
    engine::Ref<engine::tw::PathFollower> Follower;

protected:
    void start() override;
};
