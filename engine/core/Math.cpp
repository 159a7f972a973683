/*
 * Implements the engine's angle and rotation helpers on top of glm, converting between degrees in
 * the API and radians inside. fromEuler and toEuler share one rotation order, so changing either
 * means changing the other.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
}

Quat angleAxis(float deg, Vec3 axis) {
    const float len = glm::length(axis);
    // A zero axis has no direction, and dividing by its length would put NaN into the quaternion.
    if (len == 0.0f) return kQuatIdentity;
    return glm::angleAxis(deg * kDeg, axis / len);
}

Quat fromEuler(float xDeg, float yDeg, float zDeg) {
    return angleAxis(yDeg, kVec3Up) * angleAxis(xDeg, kVec3Right) * angleAxis(zDeg, kVec3Forward);
}

float normalizeAngle(float deg) {
    if (!std::isfinite(deg)) return 0.0f;
    float a = std::fmod(deg, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;  // fmod of a tiny negative value rounds up to 360
    return a;
}

float deltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    // From 350 to 10 the raw difference is -340, which becomes 20. Exactly -180 becomes 180,
    // keeping the range half-open.
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

Vec3 toEuler(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);  // m[col][row]
    // R = Ry * Rx * Rz: R(1,2) = -sin(x), R(0,2) = sin(y)cos(x), R(2,2) = cos(y)cos(x),
    // R(1,0) = cos(x)sin(z), R(1,1) = cos(x)cos(z).
    const float r12 = m[2][1];
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sx = std::clamp(-r12, -1.0f, 1.0f);
    float x, y, z;
    // Within about 0.06 degrees of a pole cos(x) nearly vanishes, so the atan2 arguments for yaw
    // and roll are too small to separate the two turns.
    if (std::fabs(sx) > 0.9999995f) {
        x = sx > 0 ? 90.0f : -90.0f;
        z = 0.0f;
        // With z = 0: R(0,0) = cos(y), R(2,0) = -sin(y).
        y = std::atan2(-m[0][2], m[0][0]) / kDeg;
    } else {
        x = std::asin(sx) / kDeg;
        y = std::atan2(m[2][0], m[2][2]) / kDeg;
        z = std::atan2(m[0][1], m[1][1]) / kDeg;
    }
    return {normalizeAngle(x), normalizeAngle(y), normalizeAngle(z)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const float len = glm::length(forward);
    // Written as a negated comparison so that a NaN length also gives the identity.
    if (!(len > 1e-9f)) return kQuatIdentity;
    const Vec3 z = forward / len;
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // forward is parallel to up: any perpendicular right will do, keep it stable
        x = glm::cross(std::fabs(z.y) < 0.9f ? kVec3Up : kVec3Forward, z);
    }
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float angleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps acos within its
    // domain after rounding.
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) / kDeg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDeg) {
    const float angle = angleBetween(from, to);
    if (angle <= maxDeg || angle == 0.0f) return to;
    // With 90 degrees between the rotations and maxDeg 30, the factor is 1/3.
    return glm::slerp(from, to, maxDeg / angle);
}

}  // namespace engine
