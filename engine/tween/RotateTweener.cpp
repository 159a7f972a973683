/*
 * Turns a transform either by interpolating between two quaternions or, in Add mode, by scaling a
 * Euler delta. capture() must run first: it reads the start rotation and derives the end, and
 * apply() computes each pose from those stored values. Reads and writes go through small helpers
 * that pick local or world space and tolerate a target that is gone.
 */
#include "engine/tween/RotateTweener.h"

#include <cmath>

#include "engine/tween/ValueTweener.h"

namespace engine::tw::detail {

RotateTweener::RotateTweener(Ref<Transform> target, Vec3 eulerDeg, double seconds, RotateMode mode,
                             bool local)
    : tr_(target), euler_(eulerDeg), mode_(mode), local_(local) {
    duration = seconds;
}

Quat RotateTweener::read() const {
    Transform* t = tr_.get();
    if (!t) return kQuatIdentity;
    return local_ ? t->localRotation() : t->rotation();
}

void RotateTweener::write(const Quat& q) const {
    Transform* t = tr_.get();
    if (!t) return;
    if (local_)
        t->setLocalRotation(q);
    else
        t->setRotation(q);
}

void RotateTweener::writeEuler(Vec3 e) const {
    Transform* t = tr_.get();
    if (!t) return;
    if (local_)
        t->setLocalEulerAngles(e);
    else
        t->setEulerAngles(e);
}

void RotateTweener::capture() {
    start_ = read();
    // Add needs only the start and the given angles. Computing an end quaternion would lose whole
    // turns, as 360 degrees equals no rotation.
    if (mode_ == RotateMode::Add) {
        fixSpeedBasedDuration(*this, glm::length(euler_));
        return;
    }
    if (isRelative) {
        Transform* t = tr_.get();
        const Vec3 e = t ? (local_ ? t->localEulerAngles() : t->eulerAngles()) : kVec3Zero;
        endEuler_ = e + euler_;
    } else {
        endEuler_ = euler_;
    }
    end_ = fromEuler(endEuler_);
    // Same hemisphere as the start, so the slerp takes the short way.
    if (glm::dot(start_, end_) < 0) end_ = -end_;
    // The rotation that takes start to end, kept as angle and axis so that apply() can multiply
    // the angle by the cycle number.
    const Quat delta = glm::normalize(end_ * glm::inverse(start_));
    deltaAngle_ = glm::degrees(glm::angle(delta));
    const Vec3 axis = glm::axis(delta);
    deltaAxis_ = glm::length(axis) > 1e-6f ? glm::normalize(axis) : kVec3Up;
    fixSpeedBasedDuration(*this, angleBetween(start_, end_));
}

void RotateTweener::apply(double u, int64_t cycle) {
    const bool incremental = loopType == LoopType::Incremental && cycle > 0;
    if (mode_ == RotateMode::Add) {
        // Completed cycles count as whole deltas: cycle 2 at u = 0.5 applies 2.5 times the angles,
        // so 90 degrees becomes 225. Multiplying on the right of start_ turns about the local
        // axes.
        const double turns = incremental ? static_cast<double>(cycle) + u : u;
        write(start_ * fromEuler(euler_ * static_cast<float>(turns)));
        return;
    }
    Quat a = start_, b = end_;
    if (incremental) {
        // Both ends are carried forward by the turns already made: with 90 degrees per cycle,
        // cycle 2 runs from 180 to 270 degrees past the start.
        const Quat shift = angleAxis(deltaAngle_ * static_cast<float>(cycle), deltaAxis_);
        a = glm::normalize(shift * start_);
        b = glm::normalize(shift * end_);
    }
    if (u == 0.0) {
        write(a);
    } else if (u == 1.0) {
        // Landing on the target as Euler angles lets a following WholeAngle tween read them back.
        if (incremental)
            write(b);
        else
            writeEuler(endEuler_);
    } else {
        // Written out rather than glm::slerp so that eases overshooting [0, 1] extrapolate.
        const float t = static_cast<float>(u);
        // Rounding can push the dot product past 1, where acos would return NaN.
        const float cosTheta = glm::clamp(glm::dot(a, b), -1.0f, 1.0f);
        // For nearly equal rotations sin(theta) approaches 0 and the division below loses
        // precision, so a normalised lerp takes over.
        if (cosTheta > 0.9995f) {
            write(glm::normalize(a * (1.0f - t) + b * t));
        } else {
            const float theta = std::acos(cosTheta);
            const float s = std::sin(theta);
            write(glm::normalize(a * (std::sin((1.0f - t) * theta) / s) + b * (std::sin(t * theta) / s)));
        }
    }
}

}  // namespace engine::tw::detail
