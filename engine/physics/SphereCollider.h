#pragma once
// SphereCollider: a sphere of `radius` around `center` (local space); the world radius is scaled
// by the largest scale component.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    explicit SphereCollider(Vec3 center = kVec3Zero, float radius = 0.5f) : center(center), radius(radius) {}

    Vec3 center;
    float radius;

    physics::WorldShape shapeFor(const physics::Affine& m) const override;
};

}  // namespace engine
