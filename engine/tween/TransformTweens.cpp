/*
 * Builds the tween nodes that move, turn, scale and jump a transform. Most public functions only
 * pick an axis and a getter/setter pair; vec3On and axisOn turn that pair into a ValueTweener
 * through valueOn, while jumps and rotations other than WholeAngle use node types of their own.
 * Every creating path ends in adopt, which sets the target, the alive check and the lifetime
 * binding before registration, so killAll and the object's destruction reach these tweens in the
 * same way.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/JumpTweener.h"
#include "engine/tween/RotateTweener.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"

namespace engine::tw {
namespace {

// Common set-up of a tween on a transform: killAll key, liveness, registration.
Tween adopt(Transform& tr, std::shared_ptr<detail::TweenNode> node) {
    // The address serves only as a key that killAll compares; liveness is asked through the Ref
    // captured below.
    node->target = &tr;
    node->aliveCheck = [r = tr.ref()] { return r.alive(); };
    // Ends with the object (silently), also when it is destroyed while the tween waits.
    node->bindTo(tr.gameObject().lifetime());
    // The handle keeps only a weak_ptr and must be made before the move empties node. From then on
    // the manager's list owns the tween.
    Tween handle(node);
    TweenManager::add(std::move(node));
    return handle;
}

// Getter and setter resolve the Ref on each call. If a callback destroys the object in the middle
// of an update, a read gives T{} and a write does nothing, instead of reaching a dead transform.
template <class T, class Get, class Set>
Tween valueOn(Transform& tr, Get get, Set set, T end, double seconds) {
    Ref<Transform> r = tr.ref();
    auto node = std::make_shared<detail::ValueTweener<T>>([r, get] { return r ? get(*r.get()) : T{}; },
                                                          [r, set](const T& v) {
                                                              if (Transform* t = r.get()) set(*t, v);
                                                          },
                                                          end, seconds);
    return adopt(tr, std::move(node));
}

Tween vec3On(Transform& tr, Vec3 end, double seconds, Vec3 (Transform::*get)() const,
             void (Transform::*set)(Vec3)) {
    return valueOn<Vec3>(
        tr, [get](Transform& t) { return (t.*get)(); }, [set](Transform& t, const Vec3& v) { (t.*set)(v); },
        end, seconds);
}

// The setter rereads the whole vector and replaces one component, so tweens on different axes can
// run together. With a position of (1, 2, 3), an x tween writing 5 stores (5, 2, 3) and keeps a y
// that another tween has just set. axis must be 0, 1 or 2.
Tween axisOn(Transform& tr, int axis, float end, double seconds, Vec3 (Transform::*get)() const,
             void (Transform::*set)(Vec3)) {
    return valueOn<float>(
        tr, [get, axis](Transform& t) { return (t.*get)()[axis]; },
        [get, set, axis](Transform& t, const float& v) {
            Vec3 p = (t.*get)();
            p[axis] = v;
            (t.*set)(p);
        },
        end, seconds);
}

Tween rotateOn(Transform& tr, Vec3 euler, double seconds, RotateMode mode, bool local) {
    // WholeAngle takes the plain vector path with the Euler numbers as given: an end of 720 is
    // passed on as 720, not reduced to 0. The other modes go to RotateTweener, which also receives
    // the space to work in.
    if (mode == RotateMode::WholeAngle) {
        return local
                   ? vec3On(tr, euler, seconds, &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
                   : vec3On(tr, euler, seconds, &Transform::eulerAngles, &Transform::setEulerAngles);
    }
    return adopt(tr, std::make_shared<detail::RotateTweener>(tr.ref(), euler, seconds, mode, local));
}

}  // namespace

Tween move(Transform& tr, Vec3 to, double s) {
    return vec3On(tr, to, s, &Transform::position, &Transform::setPosition);
}
Tween moveX(Transform& tr, float x, double s) {
    return axisOn(tr, 0, x, s, &Transform::position, &Transform::setPosition);
}
Tween moveY(Transform& tr, float y, double s) {
    return axisOn(tr, 1, y, s, &Transform::position, &Transform::setPosition);
}
Tween moveZ(Transform& tr, float z, double s) {
    return axisOn(tr, 2, z, s, &Transform::position, &Transform::setPosition);
}

Tween localMove(Transform& tr, Vec3 to, double s) {
    return vec3On(tr, to, s, &Transform::localPosition, &Transform::setLocalPosition);
}
Tween localMoveX(Transform& tr, float x, double s) {
    return axisOn(tr, 0, x, s, &Transform::localPosition, &Transform::setLocalPosition);
}
Tween localMoveY(Transform& tr, float y, double s) {
    return axisOn(tr, 1, y, s, &Transform::localPosition, &Transform::setLocalPosition);
}
Tween localMoveZ(Transform& tr, float z, double s) {
    return axisOn(tr, 2, z, s, &Transform::localPosition, &Transform::setLocalPosition);
}

Tween rotate(Transform& tr, Vec3 euler, double s, RotateMode mode) {
    return rotateOn(tr, euler, s, mode, false);
}
Tween localRotate(Transform& tr, Vec3 euler, double s, RotateMode mode) {
    return rotateOn(tr, euler, s, mode, true);
}

Tween scale(Transform& tr, Vec3 to, double s) {
    return vec3On(tr, to, s, &Transform::localScale, &Transform::setLocalScale);
}
// One node drives all three axes, so the returned handle controls them together; 2 becomes an end
// value of (2, 2, 2).
Tween scale(Transform& tr, float uniform, double s) {
    return scale(tr, Vec3(uniform, uniform, uniform), s);
}
Tween scaleX(Transform& tr, float x, double s) {
    return axisOn(tr, 0, x, s, &Transform::localScale, &Transform::setLocalScale);
}
Tween scaleY(Transform& tr, float y, double s) {
    return axisOn(tr, 1, y, s, &Transform::localScale, &Transform::setLocalScale);
}
Tween scaleZ(Transform& tr, float z, double s) {
    return axisOn(tr, 2, z, s, &Transform::localScale, &Transform::setLocalScale);
}

// The last constructor argument selects the space: false here for world, true in localJump.
Tween jump(Transform& tr, Vec3 to, float power, int numJumps, double s) {
    return adopt(tr, std::make_shared<detail::JumpTweener>(tr.ref(), to, power, numJumps, s, false));
}
Tween localJump(Transform& tr, Vec3 to, float power, int numJumps, double s) {
    return adopt(tr, std::make_shared<detail::JumpTweener>(tr.ref(), to, power, numJumps, s, true));
}

// Matches the address adopt stored. A tween given another target through setTarget is no longer
// found here.
int killAll(const Transform& tr) {
    return TweenManager::killAll(&tr);
}

}  // namespace engine::tw
