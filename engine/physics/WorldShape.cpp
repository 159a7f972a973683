/*
 * Builds world-space boxes and round shapes and decides whether two of them touch. The overlap
 * test picks a routine by the pair of kinds: separating axes for two boxes, otherwise a squared
 * distance from a segment that is compared with the squared radius. Distances stay squared so that
 * no root is needed. The functions keep no changing state, so a result depends only on the shapes
 * passed in.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::physics {
namespace {

float clampf(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}

bool boxBox(const WorldShape& s, const WorldShape& t) {
    // Separating axes with half-axis vectors: both sides of each test scale with |l|, so the
    // axes need no normalising (only the tolerance does).
    const Vec3 d = t.center - s.center;
    auto separated = [&](Vec3 l) {
        const float len2 = glm::dot(l, l);
        if (len2 < 1e-12f) return false;  // parallel edges: covered by the face axes
        float r = 0;
        for (int i = 0; i < 3; ++i) r += std::abs(glm::dot(s.e[i], l)) + std::abs(glm::dot(t.e[i], l));
        // This is the real gap times the length of l, which is why the next line multiplies the
        // squared tolerance by len2. The sign has to be tested before squaring, since overlapping
        // boxes give a negative value whose square would look like a gap.
        const float gap = std::abs(glm::dot(d, l)) - r;
        return gap > 0 && gap * gap > kTouchTolerance * kTouchTolerance * len2;
    };
    // The common case of boxes turned alike: their face axes decide.
    bool aligned = true;
    for (int i = 0; i < 3 && aligned; ++i) {
        const float dot = glm::dot(s.e[i], t.e[i]);
        // Squared cosine test without roots: it holds up to an angle of about 0.0014 radians and
        // ignores direction. Only axes of the same index are compared, so a box given a quarter
        // turn about y takes the full test below although its faces are parallel.
        aligned = dot * dot >= (1.0f - 2e-6f) * glm::dot(s.e[i], s.e[i]) * glm::dot(t.e[i], t.e[i]);
    }
    // The axes of t are parallel to those of s here, so testing them and the edge products would
    // add nothing.
    if (aligned) return !separated(s.e[0]) && !separated(s.e[1]) && !separated(s.e[2]);
    for (int i = 0; i < 3; ++i)
        if (separated(s.e[i]) || separated(t.e[i])) return false;
    // Two boxes can miss each other edge to edge while every face axis still shows an overlap, so
    // the nine edge products are needed too.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(s.e[i], t.e[j]))) return false;
    return true;
}

}  // namespace

WorldShape WorldShape::box(const Affine& m, Vec3 center, Vec3 size) {
    WorldShape w;
    w.kind = Kind::Box;
    w.center = m.point(center);
    // The absolute value makes a negative size give the same box as a positive one. A size of 2
    // under a column of length 3 yields a half-axis of length 3.
    const Vec3 h = glm::abs(size) * 0.5f;
    for (int i = 0; i < 3; ++i) w.e[i] = m.linear[i] * h[i];
    return w;
}

WorldShape WorldShape::round(Vec3 a, Vec3 b, float radius) {
    WorldShape w;
    w.kind = Kind::Round;
    w.a = a;
    w.b = b;
    w.center = (a + b) * 0.5f;
    w.radius = radius;
    return w;
}

Aabb WorldShape::bounds() const {
    if (kind == Kind::Round) {
        const Vec3 r(radius);
        return {glm::min(a, b) - r, glm::max(a, b) + r};
    }
    // The farthest corner along a world axis takes each half-axis with its favourable sign. A unit
    // half-extent box turned 45 degrees about y reaches about 0.71 + 0.71 = 1.41 along x.
    const Vec3 ext = glm::abs(e[0]) + glm::abs(e[1]) + glm::abs(e[2]);
    return {center - ext, center + ext};
}

void WorldShape::frame(Vec3 axes[3], Vec3& half) const {
    static const Vec3 world[3] = {kVec3Right, kVec3Up, kVec3Forward};
    for (int i = 0; i < 3; ++i) {
        const float len = glm::length(e[i]);
        half[i] = len;
        axes[i] = len > 1e-12f ? e[i] / len : world[i];
    }
}

float segmentSegmentDistSq(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    // Closest points of two segments (Ericson, Real-Time Collision Detection 5.1.9).
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    constexpr float eps = 1e-12f;
    float s = 0, t = 0;
    // Squared lengths up to eps count as points, as with spheres; the branches keep a and e from
    // being divided by when they are that small.
    if (a <= eps && e <= eps) return glm::dot(r, r);
    if (a <= eps) {
        t = clampf(f / e, 0, 1);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= eps) {
            s = clampf(-c / a, 0, 1);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            // Parallel segments have a denom near 0 and many closest pairs, so s starts at 0 and
            // the clamping of t corrects it. For (0,0,0)-(2,0,0) against (1,1,0)-(3,1,0), t comes
            // out as -0.5, is set to 0, and s becomes 0.5, for a squared distance of 1.
            s = denom > eps ? clampf((b * f - c * e) / denom, 0, 1) : 0.0f;
            t = (b * s + f) / e;
            // Once t is pinned to an end of the second segment, the old s no longer fits and is
            // solved again for that end point.
            if (t < 0) {
                t = 0;
                s = clampf(-c / a, 0, 1);
            } else if (t > 1) {
                t = 1;
                s = clampf((b - c) / a, 0, 1);
            }
        }
    }
    const Vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(diff, diff);
}

float segmentBoxDistSq(Vec3 a, Vec3 b, const WorldShape& box) {
    // In the box frame the squared distance to the box is a convex, piecewise quadratic function
    // of the segment parameter; its pieces change where a coordinate crosses a face plane, so the
    // exact minimum is the best of the per-piece minima.
    Vec3 axes[3], half, p, d;
    box.frame(axes, half);
    for (int i = 0; i < 3; ++i) {
        // From here on the box is centred at the origin with its faces along the axes, and the
        // segment is p + d * t for t from 0 to 1.
        p[i] = glm::dot(a - box.center, axes[i]);
        d[i] = glm::dot(b - a, axes[i]);
    }
    auto distSq = [&](float t) {
        float sum = 0;
        for (int i = 0; i < 3; ++i) {
            const float x = p[i] + d[i] * t;
            const float excess = std::max(std::abs(x) - half[i], 0.0f);
            sum += excess * excess;
        }
        return sum;
    };
    // Room for both ends plus two face planes on each of three axes, which is the most that can be
    // added.
    std::array<float, 8> cuts{};
    size_t n = 0;
    cuts[n++] = 0;
    cuts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        // An axis without motion crosses no plane, and its zero d would be a divisor below.
        if (std::abs(d[i]) < 1e-12f) continue;
        for (float plane : {-half[i], half[i]}) {
            const float t = (plane - p[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    std::sort(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(n));
    float best = std::min(distSq(0), distSq(1));
    for (size_t k = 0; k + 1 < n; ++k) {
        const float t0 = cuts[k], t1 = cuts[k + 1];
        // Crossing an edge or corner yields equal cuts, and the empty piece between them is
        // skipped.
        if (t1 - t0 <= 0) continue;
        const float mid = (t0 + t1) * 0.5f;
        // Inside the piece each axis is below, inside or above its slab throughout.
        float num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            const float x = p[i] + d[i] * mid;
            if (x > half[i]) {
                num += d[i] * (p[i] - half[i]);
                den += d[i] * d[i];
            } else if (x < -half[i]) {
                num += d[i] * (p[i] + half[i]);
                den += d[i] * d[i];
            }
        }
        // Zero slope of the squared distance lies at -num / den, clamped to the piece. With half
        // extents 1, p = (3, 0, 0) and d = (-1, 3, 0), the piece from 1/3 to 1 has num = -5 and
        // den = 10, so t = 0.5 and the squared distance is 2.5. A den of 0 means the piece runs
        // inside the box, where any t gives 0.
        const float t = den > 0 ? clampf(-num / den, t0, t1) : mid;
        best = std::min(best, distSq(t));
    }
    return best;
}

bool overlaps(const WorldShape& s, const WorldShape& t) {
    using K = WorldShape::Kind;
    if (s.kind == K::Box && t.kind == K::Box) return boxBox(s, t);
    if (s.kind == K::Round && t.kind == K::Round) {
        const float r = s.radius + t.radius + kTouchTolerance;
        return segmentSegmentDistSq(s.a, s.b, t.a, t.b) <= r * r;
    }
    // Exactly one of the two is a box here, so the argument order does not matter.
    const WorldShape& box = s.kind == K::Box ? s : t;
    const WorldShape& rnd = s.kind == K::Box ? t : s;
    const float r = rnd.radius + kTouchTolerance;
    return segmentBoxDistSq(rnd.a, rnd.b, box) <= r * r;
}

}  // namespace engine::physics
