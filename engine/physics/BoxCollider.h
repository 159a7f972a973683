#pragma once
// BoxCollider: a box of `size` around `center` (local space). In the world it is an oriented box:
// rotated with the object and scaled per axis.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec3 center = kVec3Zero, Vec3 size = kVec3One) : center(center), size(size) {}

    Vec3 center;
    Vec3 size;

    physics::WorldShape shapeFor(const physics::Affine& m) const override;
};

}  // namespace engine
