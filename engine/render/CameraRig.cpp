/*
 * Moves the virtual cameras and then places each brain's object at the view of the
 * highest-priority one, blending when that choice changes. Both kinds of component register in one
 * shared Rig, whose first use also installs the LateUpdate hook. The hook runs stepAll, which
 * steps cameras before brains so that a brain samples poses already moved this frame. In a brain's
 * step, poseOf samples a camera, the blend mixes two poses and apply writes the result. The aim
 * point apply stores is read back by currentPose when the next switch begins.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/ComponentList.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

namespace engine {
namespace {

struct Rig {
    ComponentList<VirtualCamera> cameras;
    ComponentList<CameraBrain> brains;
    uint64_t enableCounter = 0;
};

Rig& rig() {
    static Rig r;
    static const HookId hook =
        addFrameHook(Phase::LateUpdate, frameOrder::CameraRig, [] { CameraBrain::stepAll(); });
    (void)hook;
    return r;
}

// The part of the gap left after dt seconds when 99% of it goes in `seconds`.
float remaining(double dt, float seconds) {
    // Exponential, so the result doesn't depend on how time is split into frames: with seconds =
    // 2, one second leaves 0.1 of the gap and two leave 0.01. Zero seconds closes it at once and
    // avoids the division.
    return seconds <= 0.0f ? 0.0f : static_cast<float>(std::pow(0.01, dt / seconds));
}

float smoothstep(double t) {
    const double c = t < 0 ? 0 : t > 1 ? 1 : t;
    return static_cast<float>(c * c * (3.0 - 2.0 * c));
}

}  // namespace

VirtualCamera::VirtualCamera() {
    rig().cameras.add(this);
}

VirtualCamera::~VirtualCamera() {
    if (ComponentList<VirtualCamera>::alive()) rig().cameras.remove(this);
}

void VirtualCamera::onEnable() {
    // A later enable gets a higher number, which wins priority ties in CameraBrain::step.
    enableOrder_ = ++rig().enableCounter;
    snap_ = true;
}

void VirtualCamera::step(double dt) {
    Transform& t = transform();
    if (Transform* target = follow.get()) {
        const Vec3 goal = target->position() + followOffset;
        if (snap_) {
            t.setPosition(goal);
            // Cleared only here, so a camera enabled without a follow target still jumps when it
            // first gets one.
            snap_ = false;
        } else {
            const Vec3 p = t.position();
            const Vec3 keep(remaining(dt, damping.x), remaining(dt, damping.y), remaining(dt, damping.z));
            t.setPosition(goal + (p - goal) * keep);
        }
    }
    if (Transform* target = lookAt.get()) {
        // Measured after the follow move. A target at the camera's own position gives no
        // direction, so the old rotation stays.
        const Vec3 dir = target->position() + aimOffset - t.position();
        if (glm::dot(dir, dir) > 1e-12f) t.setRotation(lookRotation(dir));
    }
}

CameraBrain::CameraBrain() {
    rig().brains.add(this);
}

CameraBrain::~CameraBrain() {
    if (ComponentList<CameraBrain>::alive()) rig().brains.remove(this);
}

void CameraBrain::stepAll() {
    const double dt = Time::dt();
    Rig& r = rig();
    r.cameras.forEachLive([dt](VirtualCamera& c) { c.step(dt); });
    r.brains.forEachLive([dt](CameraBrain& b) { b.step(dt); });
}

CameraBrain::Pose CameraBrain::poseOf(const VirtualCamera& cam) {
    Pose p{cam.transform().position(), cam.transform().rotation(), std::nullopt, cam.fieldOfView};
    if (const Transform* target = cam.lookAt.get()) p.aim = target->position() + cam.aimOffset;
    return p;
}

CameraBrain::Pose CameraBrain::currentPose() const {
    Pose p{transform().position(), transform().rotation(), lastAim_, 0.0f};
    if (auto cam = gameObject().getComponent<Camera>()) p.fieldOfView = cam->fieldOfView;
    return p;
}

void CameraBrain::apply(const Pose& pose) {
    transform().setPosition(pose.position);
    transform().setRotation(pose.rotation);
    lastAim_ = pose.aim;
    if (pose.fieldOfView > 0.0f)
        if (auto cam = gameObject().getComponent<Camera>()) cam->fieldOfView = pose.fieldOfView;
}

void CameraBrain::step(double dt) {
    VirtualCamera* best = nullptr;
    rig().cameras.forEachLive([&](VirtualCamera& c) {
        if (!best || c.priority > best->priority ||
            (c.priority == best->priority && c.enableOrder() > best->enableOrder()))
            best = &c;
    });
    if (!best) {
        live_ = {};
        from_ = {};
        // With hadLive_ cleared, the next camera is taken without a blend.
        blending_ = hadLive_ = false;
        return;
    }
    bool started = false;
    if (Ref<VirtualCamera>(best) != live_) {
        if (hadLive_ && blendSeconds > 0) {
            // Mid-blend, or with the outgoing camera gone, the view blends from where it stands.
            VirtualCamera* outgoing = live_.get();
            from_ = !blending_ && outgoing && outgoing->isActiveAndEnabled() ? live_ : Ref<VirtualCamera>();
            // Needed even when from_ is set: it supplies the starting lens and the pose to hold
            // should that camera stop before it is sampled.
            fromPose_ = currentPose();
            blendLens_ = fromPose_.fieldOfView;
            blending_ = started = true;
            blendElapsed_ = 0;
        } else {
            blending_ = false;
        }
        live_ = Ref<VirtualCamera>(best);
    }
    hadLive_ = true;

    Pose pose = poseOf(*best);
    if (blending_) {
        // Once the outgoing camera is disabled or gone, fromPose_ keeps its last sample.
        if (VirtualCamera* f = from_.get(); f && f->isActiveAndEnabled()) fromPose_ = poseOf(*f);
        // The step that starts a blend adds no time, so its weight is 0.
        if (!started) blendElapsed_ += dt;
        // The margin absorbs rounding in the summed dt. It also ends the blend before the division
        // below if blendSeconds drops to 0 midway.
        if (blendElapsed_ >= blendSeconds - 1e-6) {
            blending_ = false;
            from_ = {};
        } else {
            const float w = smoothstep(blendElapsed_ / blendSeconds);
            // A lens of 0 keeps the one the camera had when the blend began.
            const float fromLens = fromPose_.fieldOfView > 0 ? fromPose_.fieldOfView : blendLens_;
            const float toLens = pose.fieldOfView > 0 ? pose.fieldOfView : blendLens_;
            const Quat turned = glm::slerp(fromPose_.rotation, pose.rotation, w);
            const std::optional<Vec3> toAim = pose.aim;
            pose.position = glm::mix(fromPose_.position, pose.position, w);
            pose.rotation = turned;
            // Stays empty unless the aimed rotation below is used, so lastAim_ always matches the
            // applied view.
            pose.aim.reset();
            pose.fieldOfView = glm::mix(fromLens, toLens, w);
            if (fromPose_.aim && toAim) {
                const Vec3 aim = glm::mix(*fromPose_.aim, *toAim, w);
                const Vec3 dir = aim - pose.position;
                const float len = glm::length(dir);
                if (len > 1e-4f) {
                    // Level, as the views are, except where the view passes over the target and
                    // looks straight down: there the world's up gives no heading, and the free
                    // turn's up lets the heading turn with the blend instead of flipping.
                    const float steep = std::clamp((std::abs(dir.y) / len - 0.9f) / 0.09f, 0.0f, 1.0f);
                    const Vec3 up = glm::mix(kVec3Up, turned * kVec3Up, steep);
                    if (glm::length(glm::cross(dir / len, up)) > 1e-3f) {
                        pose.rotation = lookRotation(dir, up);
                        pose.aim = aim;
                    }
                }
            }
        }
    }
    apply(pose);
}

}  // namespace engine
