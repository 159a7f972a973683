/*
 * Walks agents along corner paths on the navigation mesh and writes the result to their
 * transforms. A constructed agent joins a shared registry, whose single frame hook steps them all
 * in the Navigation phase. Accepting a destination only stores corners; the walking happens in
 * later steps, which adjust velocity, slide over the mesh and then place the object. The agent's
 * own position and polygon are the truth between steps and must change together. A mesh version
 * remembered per agent tells when that polygon no longer belongs to the current mesh.
 */
#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentList.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavWorld.h"

namespace engine {
namespace {

struct Registry {
    ComponentList<NavAgent> agents;
    HookId hook = 0;
};

Registry& registry() {
    static Registry r;
    // A zero id means the hook is not added yet, so the first agent constructed adds it and later
    // calls skip this.
    if (r.hook == 0)
        r.hook = addFrameHook(Phase::Navigation, frameOrder::NavAgents, [] { NavAgent::stepAll(); });
    return r;
}

// In the result, y holds world z.
Vec2 xz(Vec3 v) {
    return {v.x, v.z};
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A corner counts as passed this close (floor plan), so acceleration-limited turns never circle.
constexpr float kCornerReach = 0.05f;

}  // namespace

NavAgent::NavAgent(float speed, float angularSpeed, float acceleration, float radius, float height,
                   float stoppingDistance, bool autoBraking)
    : speed(speed),
      angularSpeed(angularSpeed),
      acceleration(acceleration),
      radius(radius),
      height(height),
      stoppingDistance(stoppingDistance),
      autoBraking(autoBraking) {
    registry().agents.add(this);
}

NavAgent::~NavAgent() {
    // At program exit the static registry can be gone before the last agent, so the list is asked
    // first.
    if (ComponentList<NavAgent>::alive()) registry().agents.remove(this);
}

void NavAgent::stepAll() {
    const double dt = Time::dt();
    registry().agents.forEachLive([dt](NavAgent& a) { a.step(dt); });
}

void NavAgent::onEnable() {
    snap(transform().position());
}

void NavAgent::onDisable() {
    onMesh_ = false;
    dropPath();
    velocity_ = kVec3Zero;
}

void NavAgent::dropPath() {
    corners_.clear();
    hasDestination_ = false;
}

Vec3 NavAgent::destination() const {
    if (hasDestination_) return destination_;
    return onMesh_ && isActiveAndEnabled() ? position_ : transform().position();
}

// The path and velocity go before the lookup, so a failed snap loses them too. Recording the
// version first keeps a failed snap from being retried every step.
bool NavAgent::snap(Vec3 p) {
    const nav::NavWorld& w = nav::NavWorld::get();
    meshVersion_ = w.version();
    dropPath();
    velocity_ = kVec3Zero;
    const nav::Nearest n = w.nearest(p, kSnapDistance, nav::filterFor(areaMask));
    onMesh_ = n.ref != 0;
    if (!onMesh_) return false;
    poly_ = n.ref;
    position_ = n.point;
    place();
    return true;
}

void NavAgent::place() {
    transform().setPosition(position_);
}

Vec3 NavAgent::steeringTarget() const {
    return corners_.empty() ? position_ : corners_.front();
}

float NavAgent::remainingDistance() const {
    if (corners_.empty()) return 0;
    float d = glm::length(corners_.front() - position_);
    // Adds the leg from the agent to the first corner and then each leg between corners, in 3D.
    for (size_t i = 1; i < corners_.size(); ++i) d += glm::length(corners_[i] - corners_[i - 1]);
    return d;
}

bool NavAgent::setDestination(Vec3 p) {
    if (!isActiveAndEnabled() || !onMesh_ || !finite(p)) return false;
    const nav::NavWorld& w = nav::NavWorld::get();
    if (meshVersion_ != w.version()) return false;  // snapped again in the next Navigation phase
    const dtQueryFilter filter = nav::filterFor(areaMask);
    const nav::Nearest end = w.nearest(p, kSnapDistance, filter);
    if (end.ref == 0) return false;
    // Built in a local, so an unreachable end leaves the current path and destination untouched.
    std::vector<Vec3> path = w.corners(poly_, position_, end.ref, end.point, filter);
    if (path.empty()) return false;
    corners_ = std::move(path);
    destination_ = end.point;
    hasDestination_ = true;
    return true;
}

void NavAgent::resetPath() {
    dropPath();
}

bool NavAgent::warp(Vec3 p) {
    if (!isActiveAndEnabled()) return false;
    const nav::NavWorld& w = nav::NavWorld::get();
    const nav::Nearest n = w.nearest(p, kSnapDistance, nav::filterFor(areaMask));
    if (n.ref == 0) return false;
    // Without the current version here, the next step would snap again and drop any path set after
    // the warp.
    meshVersion_ = w.version();
    onMesh_ = true;
    poly_ = n.ref;
    position_ = n.point;
    dropPath();
    velocity_ = kVec3Zero;
    place();
    return true;
}

void NavAgent::move(Vec3 offset) {
    if (!isActiveAndEnabled() || !onMesh_ || !finite(offset)) return;
    const nav::NavWorld& w = nav::NavWorld::get();
    if (meshVersion_ != w.version()) return;
    // Corners and velocity stay as they are, so the next step steers to the same corner from the
    // new place.
    const nav::Nearest n = w.slide(poly_, position_, position_ + offset, nav::filterFor(areaMask));
    poly_ = n.ref;
    position_ = n.point;
    place();
}

void NavAgent::step(double dt) {
    const nav::NavWorld& w = nav::NavWorld::get();
    if (meshVersion_ != w.version()) {
        if (!onMesh_) {
            meshVersion_ = w.version();  // an agent off the mesh waits for a warp
            return;
        }
        // Starts from the stored position, not the transform, so outside writes do not shift the
        // agent.
        if (!snap(position_)) return;
    }
    if (!onMesh_) return;
    if (dt > 0) advance(static_cast<float>(dt));
    place();
}

void NavAgent::advance(float dt) {
    const nav::NavWorld& w = nav::NavWorld::get();
    const dtQueryFilter filter = nav::filterFor(areaMask);
    Vec2 desired(0.0f, 0.0f);
    bool arrived = false;
    if (!corners_.empty()) {
        // Corners reached within a step's reach are passed at once.
        const float reach = std::max(glm::length(xz(velocity_)) * dt, kCornerReach);
        // At speed 3.5 and dt 0.02 the reach is 0.07. The final corner is never erased here,
        // because braking and arrival below need it.
        while (corners_.size() > 1 && glm::length(xz(corners_.front() - position_)) <= reach)
            corners_.erase(corners_.begin());
        const Vec2 to = xz(corners_.front() - position_);
        const float dist = glm::length(to);
        const float left = remainingDistance() - stoppingDistance;
        if (corners_.size() == 1 && (left <= 1e-4f || dist <= 1e-4f)) {
            arrived = true;
        } else {
            float wanted = speed;
            // Speed from which the agent can still stop in the distance left, sqrt(2 * a * d):
            // with acceleration 8 and 0.25 left it is 2.
            if (autoBraking && corners_.size() == 1)
                wanted =
                    std::min(wanted, std::sqrt(2.0f * std::max(acceleration, 1e-3f) * std::max(left, 0.0f)));
            desired = dist > 0 ? to / dist * wanted : Vec2(0.0f);
        }
    }
    // The velocity turns toward the wanted one by at most acceleration * dt.
    Vec2 v = xz(velocity_);
    const Vec2 change = desired - v;
    const float maxChange = acceleration * dt;
    const float len = glm::length(change);
    // Equal velocities take the first branch, which avoids dividing by a zero length. With
    // acceleration 8 and dt 0.02 the change is at most 0.16.
    v = len <= maxChange ? desired : v + change / len * maxChange;

    Vec3 target = position_ + Vec3(v.x, 0, v.y) * dt;
    if (!corners_.empty() && corners_.size() == 1) {
        const Vec2 to = xz(corners_.front() - position_);
        const float left = remainingDistance() - stoppingDistance;
        // Also catches a step that would overshoot: speed 3 at dt 0.02 covers 0.06, so with 0.05
        // left it ends here.
        if (arrived || glm::length(v) * dt >= left) {
            // The last step ends exactly at the stop point.
            const float dist = glm::length(to);
            // The distance left is measured in 3D and may be negative inside the stopping
            // distance, so it is limited to the floor-plan distance.
            const float along = std::clamp(left, 0.0f, dist);
            target = dist > 0 ? position_ + Vec3(to.x, 0, to.y) / dist * along : position_;
            if (along >= dist - 1e-6f) target = corners_.front();
            v = Vec2(0.0f);
            // Only the corners go; the destination flag stays set, so destination() still reports
            // the end reached.
            corners_.clear();
        }
    }
    velocity_ = Vec3(v.x, 0, v.y);
    if (target != position_) {
        const nav::Nearest n = w.slide(poly_, position_, target, filter);
        poly_ = n.ref;
        position_ = n.point;
    }
    // A standing agent has no direction to face and keeps its rotation. At 120 degrees per second
    // and dt 0.02 a step turns at most 2.4 degrees.
    if (glm::length(v) > 1e-4f && angularSpeed > 0) {
        Transform& t = transform();
        const Quat facing = lookRotation(Vec3(v.x, 0, v.y));
        t.setRotation(rotateTowards(t.rotation(), facing, angularSpeed * dt));
    }
}

}  // namespace engine
