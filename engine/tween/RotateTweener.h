#pragma once
// Quaternion rotation tweens of a transform: Shortest (slerp to the target) and Add (a Euler
// delta applied about the local axes). WholeAngle is a plain Euler value tween.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenNode.h"

namespace engine::tw::detail {

class RotateTweener final : public TweenNode {
public:
    RotateTweener(Ref<Transform> target, Vec3 eulerDeg, double seconds, RotateMode mode, bool local);

protected:
    void capture() override;
    void apply(double u, int64_t cycle) override;

private:
    Quat read() const;
    void write(const Quat& q) const;
    void writeEuler(Vec3 e) const;

    Ref<Transform> tr_;
    Vec3 euler_;
    RotateMode mode_;
    bool local_;
    Quat start_{1.0f, 0.0f, 0.0f, 0.0f};
    Quat end_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 endEuler_{0.0f, 0.0f, 0.0f};  // Shortest: the target as given, for the Euler read-back
    // Shortest: the rotation from start to end as an angle about an axis (for Incremental).
    float deltaAngle_ = 0;
    Vec3 deltaAxis_{0.0f, 1.0f, 0.0f};
};

}  // namespace engine::tw::detail
