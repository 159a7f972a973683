#pragma once
// NavAgent: moves its object over the navigation mesh.
//
// - Enabling snaps it to the mesh within kSnapDistance (isOnNavMesh()). If nothing is within
//   reach it is not on the mesh: path calls return false and move() does nothing until a warp
//   succeeds. Disabling stops it, drops the path and leaves the transform free.
// - setDestination(p) computes the path at once (pathPending() is always false). A destination
//   with no polygon within kSnapDistance, or not reachable from where the agent stands, returns
//   false and keeps the current path.
// - Dropping the path (disable, warp, resetPath, a new bake; arriving does not drop it) drops
//   the destination with it: destination() is then the agent's own position until the next
//   accepted setDestination, so a caller that re-plans when it stands at its destination does.
// - Each Navigation phase (scaled dt): the velocity heads for the steering target (the next
//   corner) at `speed` and changes by at most acceleration * dt; with autoBraking it slows down to
//   stop exactly at the final corner (or stoppingDistance before it). On arrival the path ends.
//   The agent stays on the surface, its height from the detail mesh, and turns toward its
//   velocity at angularSpeed (degrees per second).
// - While enabled and on the mesh it owns the position: direct writes are overwritten in the
//   Navigation phase (also at time scale 0); use warp().
// - A new bake (or a cleared mesh) drops the path and snaps the agent again from where it stood.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavAgent : public Component {
public:
    static constexpr float kSnapDistance = 2.0f;

    explicit NavAgent(float speed = 3.5f, float angularSpeed = 120.0f, float acceleration = 8.0f,
                      float radius = 0.5f, float height = 2.0f, float stoppingDistance = 0.0f,
                      bool autoBraking = true);
    ~NavAgent() override;

    float speed;
    float angularSpeed;
    float acceleration;
    float radius;
    float height;
    float stoppingDistance;
    bool autoBraking;
    uint32_t areaMask = NavMesh::AllAreas;

    bool isOnNavMesh() const { return onMesh_; }
    bool setDestination(Vec3 p);
    // The snapped end of the last accepted destination; the agent's own position once the path
    // that destination set has been dropped.
    Vec3 destination() const;
    bool hasPath() const { return !corners_.empty(); }
    bool pathPending() const { return false; }
    // The next corner of the path; the agent's own position when it has none.
    Vec3 steeringTarget() const;
    // Along the path's corners; 0 without a path.
    float remainingDistance() const;
    Vec3 velocity() const { return velocity_; }
    void resetPath();
    // Snaps to p within kSnapDistance and drops the path; false (nothing changed) when p is off
    // the mesh.
    bool warp(Vec3 p);
    // Slides by offset along the surface (speed ignored, path kept).
    void move(Vec3 offset);

    // Engine-internal: one Navigation phase for every agent, in creation order.
    static void stepAll();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void step(double dt);
    void advance(float dt);
    bool snap(Vec3 p);
    void place();
    void dropPath();

    bool onMesh_ = false;
    uint32_t poly_ = 0;
    uint64_t meshVersion_ = 0;
    Vec3 position_{0.0f, 0.0f, 0.0f};
    Vec3 velocity_{0.0f, 0.0f, 0.0f};
    Vec3 destination_{0.0f, 0.0f, 0.0f};
    bool hasDestination_ = false;
    std::vector<Vec3> corners_;  // still ahead, the final one last
};

}  // namespace engine
