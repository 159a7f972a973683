#pragma once
// Tweens on transforms (namespace engine::tw). Each starts from the transform's current value at
// its first evaluation, is killed silently when the transform's object is destroyed, and keeps
// running while the object is inactive. killAll(transform) kills them (sequences included).
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"

namespace engine::tw {

// World position; the axis forms move one coordinate and leave the others to whoever owns them.
Tween move(Transform& tr, Vec3 to, double seconds);
Tween moveX(Transform& tr, float x, double seconds);
Tween moveY(Transform& tr, float y, double seconds);
Tween moveZ(Transform& tr, float z, double seconds);
Tween localMove(Transform& tr, Vec3 to, double seconds);
Tween localMoveX(Transform& tr, float x, double seconds);
Tween localMoveY(Transform& tr, float y, double seconds);
Tween localMoveZ(Transform& tr, float z, double seconds);

// Euler angles in degrees; see RotateMode. Speed-based rotations count degrees per second.
Tween rotate(Transform& tr, Vec3 euler, double seconds, RotateMode mode = RotateMode::Shortest);
Tween localRotate(Transform& tr, Vec3 euler, double seconds, RotateMode mode = RotateMode::Shortest);

// Local scale.
Tween scale(Transform& tr, Vec3 to, double seconds);
Tween scale(Transform& tr, float uniform, double seconds);
Tween scaleX(Transform& tr, float x, double seconds);
Tween scaleY(Transform& tr, float y, double seconds);
Tween scaleZ(Transform& tr, float z, double seconds);

// numJumps arcs of height `power` on the way to `to` (world +y; the local form uses local +y).
Tween jump(Transform& tr, Vec3 to, float power, int numJumps, double seconds);
Tween localJump(Transform& tr, Vec3 to, float power, int numJumps, double seconds);

// Kills every tween on this transform; returns how many.
int killAll(const Transform& tr);

}  // namespace engine::tw
