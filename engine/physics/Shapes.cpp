// World shapes of the collider kinds, from the object's local-to-world matrix.
#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

using physics::WorldShape;

// Height counts the round ends, so height 2 with radius 0.5 leaves a half segment of 0.5. When
// height is less than twice the radius, the clamp to 0 makes both ends meet and the result is a
// sphere of the full radius.
WorldShape capsule(Vec3 c, Vec3 up, float radius, float height) {
    const float halfSeg = std::max(height * 0.5f - radius, 0.0f);
    return WorldShape::round(c - up * halfSeg, c + up * halfSeg, radius);
}

}  // namespace

WorldShape BoxCollider::shapeFor(const physics::Affine& m) const {
    return WorldShape::box(m, center, size);
}

WorldShape SphereCollider::shapeFor(const physics::Affine& m) const {
    const Vec3 c = m.point(center), s = m.scale();
    // With radius 0.5 and scale (1, 2, 3) the world radius is 1.5; abs makes a negative radius act
    // like its positive value.
    return WorldShape::round(c, c, std::abs(radius) * std::max({s.x, s.y, s.z}));
}

WorldShape CapsuleCollider::shapeFor(const physics::Affine& m) const {
    const Vec3 s = m.scale();
    // Dividing the y column by its length gives a unit direction; a y scale near zero would divide
    // by zero, so world up stands in.
    const Vec3 up = s.y > 1e-12f ? m.linear[1] / s.y : kVec3Up;
    return capsule(m.point(center), up, std::abs(radius) * std::max(s.x, s.z), std::abs(height) * s.y);
}

WorldShape CharacterController::shapeFor(const physics::Affine& m) const {
    // Upright whatever the object's rotation: only the centre offset turns with it.
    const Vec3 s = m.scale();
    return capsule(m.point(center), kVec3Up, std::abs(radius) * std::max(s.x, s.z), std::abs(height) * s.y);
}

WorldShape MeshCollider::shapeFor(const physics::Affine& m) const {
    if (!mesh || mesh->bounds().empty()) return WorldShape::box(m, kVec3Zero, kVec3Zero);
    const Bounds& b = mesh->bounds();
    return WorldShape::box(m, b.center(), b.size());
}

}  // namespace engine
