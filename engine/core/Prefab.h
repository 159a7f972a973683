#pragma once
// Prefabs are C++ builders registered under a resource path.
//
// instantiate() creates a root named "<last path segment>(Clone)", runs the builder on it (the
// builder adds components and children), places the root, and then runs awake and onEnable for
// each component of each object active in the hierarchy: objects in pre-order (parent first),
// components in add order, all inside the call. Objects left inactive get awake when first
// activated.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace engine {

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;
    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
    // The root's name before "(Clone)".
    const std::string& name() const { return name_; }
    const Builder& builder() const { return builder_; }

private:
    std::string name_;
    Builder builder_;
};

class PrefabRegistry {
public:
    // Same as Resources::add<Prefab>; the prefab's name is the path's last segment.
    static bool add(std::string path, Prefab::Builder builder);
    static bool has(std::string_view path);
};

Ref<GameObject> instantiate(const Prefab& prefab, Ref<Transform> parent = {},
                            bool worldPositionStays = false);
Ref<GameObject> instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Ref<Transform> parent = {});
// An empty prefab handle (a missing resource) gives an empty Ref and a log line.
Ref<GameObject> instantiate(const std::shared_ptr<Prefab>& prefab, Ref<Transform> parent = {},
                            bool worldPositionStays = false);
Ref<GameObject> instantiate(const std::shared_ptr<Prefab>& prefab, Vec3 position, Quat rotation,
                            Ref<Transform> parent = {});

// Instantiates and returns the root's first component of type T (empty when it has none).
template <class T, class P, class... Args>
Ref<T> instantiateAs(const P& prefab, Args&&... args) {
    Ref<GameObject> go = instantiate(prefab, std::forward<Args>(args)...);
    return go ? go->getComponent<T>() : Ref<T>();
}

// Runs fn as one build: objects created inside get awake/onEnable when it returns (pre-order),
// like a prefab. Returns what fn returned.
Ref<GameObject> buildHierarchy(const std::function<Ref<GameObject>()>& fn);

}  // namespace engine
