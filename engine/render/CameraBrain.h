#pragma once
// Puts its object (the main camera) where the live virtual camera is. The live camera is the
// enabled one, active in the hierarchy, with the highest priority; ties go to the one enabled most
// recently. A change of live camera blends position (lerp) and rotation (slerp) from the outgoing
// view to the new one over blendSeconds, eased in and out (smoothstep); the outgoing view keeps
// moving during the blend while its camera stays enabled, and is frozen where it was otherwise.
// When both views look at a target, the blend looks at the point between their aims instead of
// turning freely, so that a switch to a camera on the other side of a runner keeps the runner in
// view rather than sweeping past the sky. The lens (the camera's field of view) follows the live
// camera's, blended alike. The first live camera, or one that follows a time with none, is taken
// at once. With no live camera the brain leaves its transform alone.
//
// Runs in the LateUpdate phase at frameOrder::CameraRig, after every virtual camera has moved, on
// the scaled dt (so blends stand still at time scale 0).
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class VirtualCamera;

class CameraBrain : public Component {
public:
    CameraBrain();
    ~CameraBrain() override;

    double blendSeconds = 2.0;

    Ref<VirtualCamera> liveCamera() const { return live_; }
    bool isBlending() const { return blending_; }

    // Engine-internal: one rig step for every virtual camera, then every brain.
    static void stepAll();

private:
    struct Pose {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::optional<Vec3> aim;  // the point looked at, when the view has a lookAt target
        float fieldOfView = 0.0f;
    };
    void step(double dt);
    static Pose poseOf(const VirtualCamera& cam);
    // The view as it stands now: this object's pose and its camera's lens.
    Pose currentPose() const;
    void apply(const Pose& pose);

    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> from_;  // empty: blend from fromPose_
    Pose fromPose_;
    float blendLens_ = 0.0f;       // the camera's field of view when the blend began
    std::optional<Vec3> lastAim_;  // the point the view last looked at
    double blendElapsed_ = 0;
    bool blending_ = false;
    bool hadLive_ = false;
};

}  // namespace engine
