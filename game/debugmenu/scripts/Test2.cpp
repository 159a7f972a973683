#include "game/debugmenu/scripts/Test2.h"

#include "engine/core/Transform.h"
#include "engine/tween/PathFollower.h"

void Test2::start() {
    // The arc-length table that maps distances to the spline parameter is built with the path.
    if (!Follower || Spline.empty()) return;
    const float t = Spline.parameterAtDistance(Follower->speed * 3.4f);
    Follower->transform().setPosition(Spline.pointAtParameter(t));
    Follower->offset = t;
}
