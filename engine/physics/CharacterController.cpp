#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/MatrixCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Sweep.h"

namespace engine {
namespace {

using physics::Footprint;
using physics::WorldShape;

Vec2 xz(Vec3 v) {
    return {v.x, v.z};
}

// The shape's outline on the ground, relative to `origin` (kept small for precision far down the
// course).
Footprint footprintOf(const WorldShape& s, Vec2 origin) {
    Footprint f;
    f.center = xz(s.center) - origin;
    if (s.kind == WorldShape::Kind::Round) {
        f.kind = Footprint::Kind::Circle;
        f.radius = s.radius + 0.5f * glm::length(xz(s.b) - xz(s.a));  // a tilted capsule's reach
        return f;
    }
    f.kind = Footprint::Kind::Rect;
    // The yaw of the box: its x axis seen from above, or another axis when x stands upright.
    Vec3 axes[3], half;
    s.frame(axes, half);
    Vec2 u = xz(axes[0]);
    if (glm::dot(u, u) < 1e-6f) u = xz(axes[2]);
    if (glm::dot(u, u) < 1e-6f) u = xz(axes[1]);
    f.u = glm::normalize(u);
    const Vec2 v(-f.u.y, f.u.x);
    for (int i = 0; i < 3; ++i) {
        const Vec2 a = xz(s.e[i]);
        f.half.x += std::abs(glm::dot(a, f.u));
        f.half.y += std::abs(glm::dot(a, v));
    }
    return f;
}

}  // namespace

CollisionFlags CharacterController::move(Vec3 delta) {
    flags_ = CollisionFlags::None;
    if (!isActiveAndEnabled()) return flags_;
    Transform& t = transform();
    Vec3 pos = t.position();
    pos.y += delta.y;
    t.setPosition(pos);
    const Vec2 step(delta.x, delta.z);
    if (step.x == 0 && step.y == 0) return flags_;

    const WorldShape me = worldShape();
    const float bottom = std::min(me.a.y, me.b.y) - me.radius;
    const float top = std::max(me.a.y, me.b.y) + me.radius;
    const Vec2 origin = xz(me.center);
    // Sliding never takes the circle farther than the move's length from where it started.
    const float reach = glm::length(step) + me.radius + 0.01f;

    thread_local std::vector<Footprint> obstacles;
    obstacles.clear();
    PhysicsWorld& world = PhysicsWorld::get();
    physics::MatrixCache& matrices = world.moveMatrices();
    for (Collider* c : world.colliders()) {
        if (c == this || c->isController() || c->isTrigger || !c->hasVolume() || !c->isActiveAndEnabled())
            continue;
        if (c->transform().isChildOf(t)) continue;
        const WorldShape s = c->shapeFor(matrices.localToWorld(c->transform()));
        const physics::Aabb b = s.bounds();
        if (std::min(top, b.max.y) - std::max(bottom, b.min.y) <= kSkin) continue;  // floor or ceiling
        if (b.min.x > origin.x + reach || b.max.x < origin.x - reach || b.min.z > origin.y + reach ||
            b.max.z < origin.y - reach)
            continue;
        obstacles.push_back(footprintOf(s, origin));
    }
    const physics::SweepResult r = physics::sweepCircle({0.0f, 0.0f}, me.radius, step, obstacles, kMaxSlides);
    pos.x += r.end.x;
    pos.z += r.end.y;
    t.setPosition(pos);
    if (r.hit) flags_ = CollisionFlags::Sides;
    return flags_;
}

}  // namespace engine
