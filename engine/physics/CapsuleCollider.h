#pragma once
// CapsuleCollider: a capsule along the local y axis, `height` from end to end (caps included),
// around `center`. The world radius is scaled by the larger of the x and z scales, the height by
// the y scale; a height below twice the radius gives a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(Vec3 center = kVec3Zero, float radius = 0.5f, float height = 2.0f)
        : center(center), radius(radius), height(height) {}

    Vec3 center;
    float radius;
    float height;

    physics::WorldShape shapeFor(const physics::Affine& m) const override;
};

}  // namespace engine
