#pragma once
// Math types (glm) and the rotation conventions of the whole engine.
//
// The world is left-handed: +x right, +y up, +z forward. Rotations use the standard formulas:
// positive yaw (y) turns +z toward +x, positive pitch (x) turns +z toward -y, positive roll (z)
// turns +x toward +y. Angles in the API are degrees.
//
// glm's default constructors do not initialise: always give vectors and quaternions a value.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// A rectangle in pixels or canvas units; (x, y) is its bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

inline constexpr Vec3 kVec3Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 kVec3One{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 kVec3Right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kVec3Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kVec3Forward{0.0f, 0.0f, 1.0f};
inline const Quat kQuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};  // (w, x, y, z)

// Ry(y) * Rx(x) * Rz(z): z is applied first, then x, then y.
Quat fromEuler(float xDeg, float yDeg, float zDeg);
inline Quat fromEuler(Vec3 deg) {
    return fromEuler(deg.x, deg.y, deg.z);
}
// The inverse of fromEuler, each angle normalised to [0, 360). At the poles (pitch +-90) the
// roll is reported as 0 and the whole turn about y goes into yaw.
Vec3 toEuler(const Quat& q);
// The rotation whose +z looks along `forward` with +y as close to `up` as possible. A zero
// forward gives the identity; a forward parallel to `up` picks another up.
Quat lookRotation(Vec3 forward, Vec3 up = kVec3Up);
Quat angleAxis(float deg, Vec3 axis);
// Angle folded into [0, 360).
float normalizeAngle(float deg);
// Smallest difference b - a in (-180, 180].
float deltaAngle(float a, float b);
float lerp(float a, float b, float t);
float clamp01(float v);
// Rotates `from` toward `to` by at most maxDeg.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDeg);
// Angle between two rotations in degrees [0, 180].
float angleBetween(const Quat& a, const Quat& b);
// Exact component-wise equality (the Euler read-back uses it).
inline bool sameRotation(const Quat& a, const Quat& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace engine
