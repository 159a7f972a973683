/*
 * Forwards creation, activation, component attachment and destruction to WorldImpl, and answers
 * hierarchy questions by following Transform links, since a GameObject stores no parent or child
 * list itself. While addComponent runs, a guard publishes the receiving object through one shared
 * pointer, which the Component constructor reads to learn its owner. A component can also hand out
 * a routine lifetime of its own, made on first request and replaceable while the object lives.
 */
#include "engine/core/GameObject.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Scene.h"
#include "engine/core/WorldImpl.h"

namespace engine {
namespace {
GameObject* g_constructingOwner = nullptr;
}

namespace detail {
// Keeping the previous owner lets guards nest: if a constructor running for object A adds a
// component to B, the pointer goes from A to B and back to A.
ConstructingOwner::ConstructingOwner(GameObject* go) : previous(g_constructingOwner) {
    g_constructingOwner = go;
}
ConstructingOwner::~ConstructingOwner() {
    g_constructingOwner = previous;
}
}  // namespace detail

// ---- GameObject ------------------------------------------------------------------------------

GameObject::GameObject(std::string name, uint64_t id) : name_(std::move(name)), id_(id), transform_(this) {}

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::create(std::string name, Ref<Transform> parent) {
    return Ref<GameObject>(WorldImpl::get().createObject(std::move(name), parent.get()));
}

Ref<GameObject> GameObject::create(std::string name, Ref<GameObject> parent) {
    GameObject* p = parent.get();
    return create(std::move(name), p ? Ref<Transform>(&p->transform()) : Ref<Transform>());
}

void GameObject::setActive(bool on) {
    WorldImpl::get().setActive(this, on);
}

Scene& GameObject::scene() const {
    // scene_ is meaningful only on roots, so climb to the topmost transform before reading it.
    const Transform* t = &transform_;
    while (t->parentPtr()) t = t->parentPtr();
    return *t->gameObject().scene_;
}

Ref<GameObject> GameObject::root() {
    return Ref<GameObject>(&transform_.root().gameObject());
}

Ref<GameObject> GameObject::parent() const {
    Transform* p = transform_.parentPtr();
    return p ? Ref<GameObject>(&p->gameObject()) : Ref<GameObject>();
}

std::vector<Ref<GameObject>> GameObject::children() const {
    std::vector<Ref<GameObject>> out;
    for (Transform* t : transform_.childList()) out.emplace_back(&t->gameObject());
    return out;
}

void GameObject::attachComponent(std::unique_ptr<Component> c) {
    WorldImpl::get().attachComponent(this, std::move(c));
}

void destroy(Ref<GameObject> obj, double delaySeconds) {
    if (GameObject* go = obj.get()) WorldImpl::get().requestDestroy(go, delaySeconds);
}

void dontDestroyOnLoad(Ref<GameObject> obj) {
    if (GameObject* go = obj.get()) WorldImpl::get().moveToPersistent(go);
}

// ---- Component -------------------------------------------------------------------------------

Component::Component() : owner_(g_constructingOwner), seq_(WorldImpl::get().nextComponentSeq()) {
    // Other methods dereference owner_ unchecked, so a component without an owner must not get
    // past construction.
    if (!owner_) {
        std::fprintf(stderr, "engine: a Component was constructed outside GameObject::addComponent\n");
        std::abort();
    }
}

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::setEnabled(bool on) {
    WorldImpl::get().setComponentEnabled(this, on);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy() && !owner_->destroying();
}

Lifetime Component::lifetime() const {
    return owner_->lifetime();
}

Lifetime Component::routineLifetime() {
    if (!routines_) {
        routines_ = std::make_unique<LifetimeSource>();
        // A first request during the destroy pass gets a lifetime that has already ended, so an
        // onEnd callback added to it runs at once.
        if (owner_->destroying()) routines_->end();
    }
    return routines_->lifetime();
}

void Component::stopRoutines() {
    if (!routines_) return;
    // Detach the source before ending it: a callback run by end() that asks for routineLifetime()
    // then gets a fresh, live one.
    auto old = std::move(routines_);
    if (owner_->destroying()) {
        routines_ = std::move(old);
        return;
    }
    old->end();
}

}  // namespace engine
