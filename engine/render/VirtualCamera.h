#pragma once
// A camera pose the CameraBrain can make live: where a view follows and what it looks at. The
// pose is this object's own transform, moved by the rig in the LateUpdate phase (after the late
// hooks, on the scaled dt), whether or not the camera is live.
//
// - Follow: each axis of the position approaches follow + followOffset (world space), covering 99%
//   of the remaining gap in `damping` seconds on that axis; 0 is exact. The first step after the
//   camera is enabled puts it on the target at once.
// - Aim: the rotation looks at lookAt + aimOffset (world space), exactly.
// - Without a follow target the position is left as game code put it; without a lookAt target so
//   is the rotation.
// - Lens: while live, the brain gives its camera this vertical field of view (0 leaves the
//   camera's own).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class VirtualCamera : public Component {
public:
    VirtualCamera();
    ~VirtualCamera() override;

    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vec3 followOffset{0.0f};
    Vec3 aimOffset{0.0f};
    Vec3 damping{0.0f};        // seconds per axis
    float fieldOfView = 0.0f;  // vertical, degrees; 0: the camera's own

    // Engine-internal: the order in which cameras were last enabled (later wins priority ties).
    uint64_t enableOrder() const { return enableOrder_; }
    // Moves the pose by dt seconds (the rig calls it each frame).
    void step(double dt);

protected:
    void onEnable() override;

private:
    uint64_t enableOrder_ = 0;
    bool snap_ = true;
};

}  // namespace engine
