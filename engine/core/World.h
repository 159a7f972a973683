#pragma once
// World-wide look-ups over every loaded scene.
//
// findFirstActive<T>() searches the persistent scene first, then the scenes in load order;
// objects in pre-order; only components that are active in the hierarchy and enabled. It
// returns an empty Ref when nothing matches and never creates anything. findAll<T>() uses the
// same order and filter.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;

class World {
public:
    template <class T>
    static Ref<T> findFirstActive() {
        Ref<T> found;
        visitActiveComponents([&](Component& c) {
            if (auto* p = dynamic_cast<T*>(&c)) {
                found = Ref<T>(p);
                return false;
            }
            return true;
        });
        return found;
    }
    template <class T>
    static std::vector<Ref<T>> findAll() {
        std::vector<Ref<T>> out;
        visitActiveComponents([&](Component& c) {
            if (auto* p = dynamic_cast<T*>(&c)) out.emplace_back(p);
            return true;
        });
        return out;
    }
    // Every object in search order (inactive ones too); fn returns false to stop.
    static void visitObjects(const std::function<bool(GameObject&)>& fn);
    // Active-and-enabled components in search order; fn returns false to stop.
    static void visitActiveComponents(const std::function<bool(Component&)>& fn);

    static Scene& persistentScene();
    // The scene new objects go to outside builds.
    static Scene& activeScene();
    // Live objects (pending destroys included).
    static size_t objectCount();
};

}  // namespace engine
