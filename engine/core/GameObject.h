#pragma once
// GameObject: a named node of a scene with a Transform and an ordered list of components.
//
// - Objects are owned by the engine; code holds Ref<GameObject>. id() counts creation order and
//   is never reused.
// - create() and addComponent() outside a prefab or scene build run awake/onEnable at once
//   (when the object is active in the hierarchy). Inside a build they run when the build ends,
//   for the whole built hierarchy in pre-order.
// - destroy(obj, delay) is deferred to the end-of-frame pass (delay in scaled seconds); until then
//   the object is alive and keeps running. In the pass, for the object and its descendants in
//   pre-order: its lifetime ends, then onDisable (if active), then onDestroy per component. Then
//   its Refs read as empty. Destroying twice is a no-op.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

namespace detail {
// Lets a component's constructor see the object it is being added to.
struct ConstructingOwner {
    explicit ConstructingOwner(GameObject* go);
    ~ConstructingOwner();
    GameObject* previous;
};
}  // namespace detail

class GameObject : public Object {
public:
    // A new active object, a root of the scene under construction (or of the active scene), or
    // a child of `parent` with an identity local pose.
    static Ref<GameObject> create(std::string name, Ref<Transform> parent = {});
    static Ref<GameObject> create(std::string name, Ref<GameObject> parent);
    ~GameObject();

    Ref<GameObject> ref() { return Ref<GameObject>(this); }
    uint64_t id() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs onEnable/onDisable (and first-time awake) in pre-order over the subtree.
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const;
    Lifetime lifetime() const { return lifetime_.lifetime(); }
    // destroy() was called and the end-of-frame pass has not run yet.
    bool destroyRequested() const { return destroyRequested_; }
    // Inside the destroy pass: lifetime ended, hooks running or done.
    bool destroying() const { return destroying_; }

    Ref<GameObject> root();
    Ref<GameObject> parent() const;
    std::vector<Ref<GameObject>> children() const;

    template <class T, class... Args>
    Ref<T> addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component type");
        detail::ConstructingOwner guard(this);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* p = c.get();
        attachComponent(std::move(c));
        return Ref<T>(p);
    }
    // First component of type T (or derived) in add order.
    template <class T>
    Ref<T> getComponent() const {
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) return Ref<T>(p);
        return {};
    }
    template <class T>
    std::vector<Ref<T>> getComponents() const {
        std::vector<Ref<T>> out;
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) out.emplace_back(p);
        return out;
    }
    // Self first, then ancestors.
    template <class T>
    Ref<T> getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parentPtr())
            if (auto r = t->gameObject().getComponent<T>()) return r;
        return {};
    }
    // Pre-order, self first; inactive objects are skipped unless includeInactive.
    template <class T>
    Ref<T> getComponentInChildren(bool includeInactive = false) const {
        Ref<T> found;
        visitPreOrder(includeInactive, [&](const GameObject& go) {
            found = go.getComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<Ref<T>> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        visitPreOrder(includeInactive, [&](const GameObject& go) {
            for (auto& c : go.components_)
                if (auto* p = dynamic_cast<T*>(c.get())) out.emplace_back(p);
            return true;
        });
        return out;
    }

    // Engine-internal.
    const std::vector<std::unique_ptr<Component>>& componentList() const { return components_; }

private:
    friend class WorldImpl;
    friend class Transform;
    GameObject(std::string name, uint64_t id);

    void attachComponent(std::unique_ptr<Component> c);
    // fn returns false to stop.
    template <class Fn>
    bool visitPreOrder(bool includeInactive, Fn&& fn) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!fn(*this)) return false;
        for (Transform* ch : transform_.childList())
            if (!ch->gameObject().visitPreOrder(includeInactive, fn)) return false;
        return true;
    }

    std::string name_;
    std::string tag_ = "Untagged";
    uint64_t id_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingBuild_ = false;  // created inside a build that has not ended
    bool destroyRequested_ = false;
    bool destroying_ = false;
    Scene* scene_ = nullptr;  // meaningful for roots
    size_t worldIndex_ = 0;   // position in the world's creation-order list
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    LifetimeSource lifetime_;
};

// Deferred destroy (see the header comment). Empty refs are ignored.
void destroy(Ref<GameObject> obj, double delaySeconds = 0);
// Moves the object's root to the persistent scene, which survives Single loads.
void dontDestroyOnLoad(Ref<GameObject> obj);

template <class T>
Ref<T> Component::getComponent() const {
    return owner_->getComponent<T>();
}
template <class T>
Ref<T> Component::getComponentInParent() const {
    return owner_->getComponentInParent<T>();
}
template <class T>
Ref<T> Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::getComponentsInChildren(bool includeInactive) const {
    return owner_->getComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
