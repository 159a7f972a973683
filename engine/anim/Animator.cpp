/*
 * Animators enter a shared list when constructed, and the first use of that list installs one
 * Animation-phase hook that steps them all. A step runs the state machine, asks it for a blended
 * pose and writes the entries to transforms and alpha targets. The value a property had before its
 * first write is kept per animator and handed to the machine when it asks for a rest value.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AlphaTarget.h"
#include "engine/core/ComponentList.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Registry {
    ComponentList<Animator> animators;
    HookId hook = 0;
};

// A hook id of 0 means not installed yet, so the hook is added once, on first use.
Registry& registry() {
    static Registry r;
    if (r.hook == 0)
        r.hook = addFrameHook(Phase::Animation, frameOrder::Animators, [] { Animator::stepAll(); });
    return r;
}

AlphaTarget* alphaTargetOf(GameObject& go) {
    for (const auto& c : go.componentList())
        if (auto* a = dynamic_cast<AlphaTarget*>(c.get())) return a;
    return nullptr;
}

}  // namespace

Animator::Animator() {
    registry().animators.add(this);
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : Animator() {
    setController(std::move(controller));
}

Animator::~Animator() {
    // At program exit the static list may be destroyed before the last animator, so it is touched
    // only while alive.
    if (ComponentList<Animator>::alive()) registry().animators.remove(this);
}

// The recorded rest values are kept when the controller changes.
void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    machine_.setController(std::move(c));
}

void Animator::stepAll() {
    registry().animators.forEachLive([](Animator& a) { a.step(); });
}

void Animator::step() {
    // Requests are applied before time advances and the pose is written, so a play call made
    // earlier in the frame already shows in this frame.
    machine_.apply();
    machine_.advance(mode_ == AnimatorUpdateMode::Unscaled ? Time::unscaledDt() : Time::dt());
    applyPose();
}

// An empty path means the animator's own transform. A child that is not found reads as 0, and an
// object without an alpha target reads as 1.
float Animator::readValue(const PoseKey& k) const {
    Ref<Transform> t = k.path.empty() ? transform().ref() : transform().find(k.path);
    if (!t) return 0.0f;
    const Vec3 p = t->localPosition(), s = t->localScale();
    switch (k.property) {
        case AnimProperty::PositionX:
            return p.x;
        case AnimProperty::PositionY:
            return p.y;
        case AnimProperty::PositionZ:
            return p.z;
        case AnimProperty::ScaleX:
            return s.x;
        case AnimProperty::ScaleY:
            return s.y;
        case AnimProperty::ScaleZ:
            return s.z;
        case AnimProperty::EulerX:
            return t->localEulerAngles().x;
        case AnimProperty::EulerY:
            return t->localEulerAngles().y;
        case AnimProperty::EulerZ:
            return t->localEulerAngles().z;
        case AnimProperty::Alpha: {
            AlphaTarget* a = alphaTargetOf(t->gameObject());
            return a ? a->animatedAlpha() : 1.0f;
        }
    }
    return 0.0f;
}

void Animator::writeValue(const PoseKey& k, float v) {
    Ref<Transform> t = k.path.empty() ? transform().ref() : transform().find(k.path);
    if (!t) return;
    Vec3 p = t->localPosition(), s = t->localScale();
    switch (k.property) {
        case AnimProperty::PositionX:
            p.x = v;
            break;
        case AnimProperty::PositionY:
            p.y = v;
            break;
        case AnimProperty::PositionZ:
            p.z = v;
            break;
        case AnimProperty::ScaleX:
            s.x = v;
            break;
        case AnimProperty::ScaleY:
            s.y = v;
            break;
        case AnimProperty::ScaleZ:
            s.z = v;
            break;
        case AnimProperty::EulerX:
        case AnimProperty::EulerY:
        case AnimProperty::EulerZ: {
            Vec3 e = t->localEulerAngles();
            (k.property == AnimProperty::EulerX ? e.x : k.property == AnimProperty::EulerY ? e.y : e.z) = v;
            // Setters are called only when the value differs, here and for position and scale
            // below, so a steady pose does not keep touching the transform.
            if (e != t->localEulerAngles()) t->setLocalEulerAngles(e);
            return;
        }
        case AnimProperty::Alpha:
            if (AlphaTarget* a = alphaTargetOf(t->gameObject())) a->setAnimatedAlpha(v);
            return;
    }
    if (p != t->localPosition()) t->setLocalPosition(p);
    if (s != t->localScale()) t->setLocalScale(s);
}

// The first call for a key reads the live value and stores it; later calls return the stored one,
// even after the animation has changed the property.
float Animator::restValue(const PoseKey& k) {
    for (const auto& [key, v] : rest_)
        if (key == k) return v;
    const float v = readValue(k);
    rest_.emplace_back(k, v);
    return v;
}

void Animator::applyPose() {
    const Pose pose = machine_.evaluate([this](const PoseKey& k) { return restValue(k); });
    for (const auto& e : pose.entries()) {
        restValue(e.key);  // remember what was there before the first write
        writeValue(e.key, e.value);
    }
}

}  // namespace engine
