#include "engine/physics/Sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {
namespace {

// A contact leaves a gap of kGap; a start within kTouch counts as touching. Both stay well above
// the rounding of stored positions far down the course (~3e-5 at z = 300).
constexpr float kGap = 1e-3f;
constexpr float kTouch = 2e-3f;
constexpr float kNone = std::numeric_limits<float>::infinity();

Vec2 perp(Vec2 u) {
    return {-u.y, u.x};
}

// Entry time of p + t*m (t in [0, 1]) into the axis-aligned box [-h, h], p outside it.
float rayBox(Vec2 p, Vec2 m, Vec2 h) {
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 2; ++i) {
        if (std::abs(m[i]) < 1e-12f) {
            if (p[i] < -h[i] || p[i] > h[i]) return kNone;
            continue;
        }
        float a = (-h[i] - p[i]) / m[i], b = (h[i] - p[i]) / m[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return kNone;
    }
    return t0;
}

// Entry time of p + t*m (t in [0, 1]) into the circle (c, r), p outside it.
float rayCircle(Vec2 p, Vec2 m, Vec2 c, float r) {
    const Vec2 d = p - c;
    const float a = glm::dot(m, m), b = glm::dot(m, d), k = glm::dot(d, d) - r * r;
    if (a < 1e-20f) return kNone;
    const float disc = b * b - a * k;
    if (disc < 0) return kNone;
    const float t = (-b - std::sqrt(disc)) / a;
    return t >= 0 && t <= 1 ? t : kNone;
}

struct Local {
    Vec2 p, m;  // in the footprint's frame
};

Local toLocal(const Footprint& f, Vec2 p, Vec2 m) {
    const Vec2 v = perp(f.u), q = p - f.center;
    return {{glm::dot(q, f.u), glm::dot(q, v)}, {glm::dot(m, f.u), glm::dot(m, v)}};
}

Vec2 toWorldDir(const Footprint& f, Vec2 d) {
    return f.u * d.x + perp(f.u) * d.y;
}

// Distance from p to the footprint and the outward normal there (world frame).
float distance(const Footprint& f, Vec2 p, Vec2& normal) {
    if (f.kind == Footprint::Kind::Circle) {
        const Vec2 d = p - f.center;
        const float len = glm::length(d);
        normal = len > 1e-9f ? d / len : Vec2(1.0f, 0.0f);
        return len - f.radius;
    }
    const Local l = toLocal(f, p, {0.0f, 0.0f});
    const Vec2 q = glm::clamp(l.p, -f.half, f.half);
    const Vec2 d = l.p - q;
    const float len = glm::length(d);
    if (len > 1e-9f) {
        normal = toWorldDir(f, d / len);
        return len;
    }
    // Inside: out through the nearest side.
    const Vec2 depth = f.half - glm::abs(l.p);
    const int axis = depth.x <= depth.y ? 0 : 1;
    Vec2 n(0.0f, 0.0f);
    n[axis] = l.p[axis] >= 0 ? 1.0f : -1.0f;
    normal = toWorldDir(f, n);
    return -std::min(depth.x, depth.y);
}

// First contact time of the circle (radius r) moving from p by m, the normal and the gap there.
float timeOfImpact(const Footprint& f, Vec2 p, Vec2 m, float r, Vec2& normal, float& gap) {
    Vec2 n0;
    const float d = distance(f, p, n0) - r;
    if (d <= kTouch) {
        // Already touching: only motion into the footprint is stopped. Moving along or away
        // from a convex shape's supporting line never gets closer to it.
        if (glm::dot(m, n0) < -1e-6f * glm::length(m)) {
            normal = n0;
            gap = d;
            return 0;
        }
        return kNone;
    }
    gap = 0;
    float t = kNone;
    if (f.kind == Footprint::Kind::Circle) {
        t = rayCircle(p, m, f.center, f.radius + r);
    } else {
        const Local l = toLocal(f, p, m);
        const Vec2 h = f.half;
        t = std::min(rayBox(l.p, l.m, {h.x + r, h.y}), rayBox(l.p, l.m, {h.x, h.y + r}));
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) t = std::min(t, rayCircle(l.p, l.m, {sx * h.x, sz * h.y}, r));
    }
    if (t == kNone) return kNone;
    distance(f, p + m * t, normal);
    return t;
}

}  // namespace

SweepResult sweepCircle(Vec2 start, float radius, Vec2 delta, std::span<const Footprint> obstacles,
                        int sweeps) {
    SweepResult r{start, false};
    Vec2 rest = delta;
    for (int s = 0; s < sweeps; ++s) {
        if (glm::dot(rest, rest) < 1e-18f) break;
        float best = kNone, gap = 0;
        Vec2 normal(0.0f, 0.0f);
        for (const Footprint& f : obstacles) {
            Vec2 n;
            float g;
            const float t = timeOfImpact(f, r.end, rest, radius, n, g);
            if (t < best) {
                best = t;
                normal = n;
                gap = g;
            }
        }
        if (best == kNone) {
            r.end += rest;
            break;
        }
        r.hit = true;
        r.end += rest * best + normal * std::max(kGap - gap, 0.0f);
        rest *= 1 - best;
        rest -= normal * glm::dot(rest, normal);
    }
    return r;
}

}  // namespace engine::physics
