#pragma once
// An axis-aligned box. An empty box (no point added) has min > max and contains nothing.
#include <limits>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    static Bounds fromCenterSize(Vec3 center, Vec3 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vec3 center() const { return empty() ? Vec3(0.0f) : (min + max) * 0.5f; }
    Vec3 size() const { return empty() ? Vec3(0.0f) : max - min; }
    void encapsulate(Vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void encapsulate(const Bounds& b) {
        if (b.empty()) return;
        encapsulate(b.min);
        encapsulate(b.max);
    }
    bool contains(Vec3 p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    bool intersects(const Bounds& b) const {
        return !empty() && !b.empty() && min.x <= b.max.x && b.min.x <= max.x && min.y <= b.max.y &&
               b.min.y <= max.y && min.z <= b.max.z && b.min.z <= max.z;
    }
    // The box around this one after an affine transform (its eight corners).
    Bounds transformed(const Mat4& m) const;
};

}  // namespace engine
