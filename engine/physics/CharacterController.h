#pragma once
// CharacterController: an upright capsule (`height` end to end around `center`) that is a moving,
// solid collider carrying its object's tag, moved by move(). Its isTrigger and kinematic flags
// are not used.
//
// move(delta):
// - the vertical part is applied directly (no gravity, no step-up, no ground snapping);
// - the horizontal part sweeps the capsule's circle in the xz plane against the footprints of
//   enabled solid colliders whose height range overlaps the capsule's by more than kSkin (so a
//   floor under the feet never blocks): boxes as yaw-rotated rectangles, spheres and capsules
//   as circles. On a contact the rest of the move slides along it, for at most 3 sweeps.
// - Other controllers, triggers, mesh colliders and colliders in the object's own subtree are
//   not obstacles.
// A disabled controller ignores move(), blocks nothing and gets no trigger events.
#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags : uint8_t {
    None = 0,
    Sides = 1,  // the horizontal sweep met an obstacle
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool any(CollisionFlags f, CollisionFlags mask) {
    return (static_cast<uint8_t>(f) & static_cast<uint8_t>(mask)) != 0;
}

class CharacterController : public Collider {
public:
    static constexpr float kSkin = 0.01f;
    static constexpr int kMaxSlides = 3;

    explicit CharacterController(float radius = 0.5f, float height = 2.0f, Vec3 center = kVec3Zero)
        : Collider(true), radius(radius), height(height), center(center) {}

    float radius;
    float height;
    Vec3 center;

    CollisionFlags move(Vec3 delta);
    // What the last move() met.
    CollisionFlags collisionFlags() const { return flags_; }

    physics::WorldShape shapeFor(const physics::Affine& m) const override;

private:
    CollisionFlags flags_ = CollisionFlags::None;
};

}  // namespace engine
