#pragma once
// Scene: a set of root objects built by a registered builder, with a lifetime that ends when the
// scene is unloaded (after its objects' destroy pass). The persistent scene ("DontDestroyOnLoad")
// is never unloaded by scene loads.
//
// A Scene& stays valid while the scene is loaded; hold the name, not the reference, across loads.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    Lifetime lifetime() const { return lifetime_.lifetime(); }
    bool persistent() const { return persistent_; }
    // Load counter: two loads of the same name have different handles.
    uint64_t handle() const { return handle_; }
    std::vector<Ref<GameObject>> rootObjects() const;
    size_t rootCount() const { return roots_.size(); }

private:
    friend class WorldImpl;
    friend class Transform;
    friend class GameObject;
    Scene(std::string name, uint64_t handle, bool persistent)
        : name_(std::move(name)), handle_(handle), persistent_(persistent) {}

    std::string name_;
    uint64_t handle_;
    bool persistent_;
    LifetimeSource lifetime_;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
