#pragma once
// Contact: one trigger event as a collider's stream delivers it. `self` is the collider whose
// stream it is, `other` the collider it met. The helpers reach the other side the ways game code
// asks for it: its object, tag, and components on that object, its parent or its root. Each
// gives an empty result once the other side is gone.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;

struct Contact {
    Ref<Collider> self;
    Ref<Collider> other;

    Ref<GameObject> otherObject() const;
    // "" once the other collider is gone.
    const std::string& otherTag() const;
    bool otherCompareTag(std::string_view tag) const;
    Ref<GameObject> otherParent() const;
    Ref<GameObject> otherRoot() const;

    // On the other collider's object.
    template <class T>
    Ref<T> otherComponent() const {
        auto o = otherObject();
        return o ? o->getComponent<T>() : Ref<T>();
    }
    // The object first, then its ancestors.
    template <class T>
    Ref<T> otherComponentInParent() const {
        auto o = otherObject();
        return o ? o->getComponentInParent<T>() : Ref<T>();
    }
    // On the parent object only (empty for a root).
    template <class T>
    Ref<T> otherComponentOnParent() const {
        auto p = otherParent();
        return p ? p->getComponent<T>() : Ref<T>();
    }
    // On the top-level object of the other side's hierarchy.
    template <class T>
    Ref<T> otherComponentOnRoot() const {
        auto r = otherRoot();
        return r ? r->getComponent<T>() : Ref<T>();
    }

    bool operator==(const Contact&) const = default;
};

}  // namespace engine
