#pragma once
// ComponentList<T>: the registry a system (physics, navigation, animation, effects) keeps of the
// components it steps. Components add themselves in their constructor and remove themselves in
// their destructor; forEachLive visits, in creation order, those alive, active in the hierarchy
// and enabled. The walk goes over a snapshot of handles, so a visited component may create or
// destroy others (they are seen, or skipped, from the next walk on).
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class ComponentList {
public:
    ComponentList() { alive_ = true; }
    ~ComponentList() { alive_ = false; }

    void add(T* c) { items_.push_back(c); }
    void remove(T* c) { std::erase(items_, c); }
    // False once the (function-local static) list has been destroyed at exit: components
    // destroyed later must not touch it.
    static bool alive() { return alive_; }

    template <class Fn>
    void forEachLive(Fn&& fn) const {
        std::vector<Ref<T>> snapshot;
        snapshot.reserve(items_.size());
        for (T* c : items_) snapshot.emplace_back(c);
        for (auto& r : snapshot)
            if (T* c = r.get(); c && c->isActiveAndEnabled()) fn(*c);
    }
    // Every registered component, active or not (creation order).
    const std::vector<T*>& all() const { return items_; }
    size_t size() const { return items_.size(); }

private:
    std::vector<T*> items_;
    // One list per component type; the flag outlives the list at exit.
    inline static bool alive_ = false;
};

}  // namespace engine
