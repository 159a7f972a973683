#pragma once
// Engine-internal: a collider's shape in world space, refreshed from its transform at each fixed
// step, and the overlap test between two of them (touching counts, within kTouchTolerance).
//
// Spheres are capsules whose segment has zero length, so every round pair is one segment-segment
// distance. Boxes are a centre and three half-axis vectors (the box's axes scaled by its half
// extents), so building one needs no square roots.
#include "engine/core/Math.h"

namespace engine::physics {

inline constexpr float kTouchTolerance = 1e-5f;

// A local-to-world transform without the projective row.
struct Affine {
    glm::mat3 linear{1.0f};
    Vec3 translation{0.0f, 0.0f, 0.0f};

    static Affine fromMat4(const Mat4& m) { return {glm::mat3(m), Vec3(m[3])}; }
    static Affine trs(Vec3 p, const Quat& r, Vec3 s) {
        glm::mat3 l = glm::mat3_cast(r);
        l[0] *= s.x;
        l[1] *= s.y;
        l[2] *= s.z;
        return {l, p};
    }
    Affine operator*(const Affine& o) const {
        return {linear * o.linear, linear * o.translation + translation};
    }
    Vec3 point(Vec3 p) const { return linear * p + translation; }
    // Length of each column: the scale along each local axis.
    Vec3 scale() const { return {glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])}; }
};

struct Aabb {
    Vec3 min{0.0f, 0.0f, 0.0f};
    Vec3 max{0.0f, 0.0f, 0.0f};
};

struct WorldShape {
    enum class Kind { Box, Round };
    Kind kind = Kind::Round;
    Vec3 center{0.0f, 0.0f, 0.0f};
    // Box: half-axis vectors.
    Vec3 e[3] = {kVec3Zero, kVec3Zero, kVec3Zero};
    // Round: the segment a-b swept by a sphere of `radius` (a == b for a sphere).
    Vec3 a{0.0f, 0.0f, 0.0f};
    Vec3 b{0.0f, 0.0f, 0.0f};
    float radius = 0.0f;

    // The box `size` around local `center` under m.
    static WorldShape box(const Affine& m, Vec3 center, Vec3 size);
    static WorldShape round(Vec3 a, Vec3 b, float radius);
    Aabb bounds() const;
    // Box: unit axes and half extents (a degenerate axis keeps the world axis, extent 0).
    void frame(Vec3 axes[3], Vec3& half) const;
};

bool overlaps(const WorldShape& s, const WorldShape& t);

// Squared distance between segments p1-q1 and p2-q2.
float segmentSegmentDistSq(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2);
// Squared distance between segment a-b and a box shape.
float segmentBoxDistSq(Vec3 a, Vec3 b, const WorldShape& box);

}  // namespace engine::physics
