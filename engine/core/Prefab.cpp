/*
 * Turns builder functions into live object trees. PrefabRegistry stores each Prefab as a ready
 * value in Resources, and the instantiate overloads end in build(), which creates the root, runs
 * the builder and then places the root, all between beginBuild and endBuild. buildHierarchy puts
 * the same pair of calls around a caller's function.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/WorldImpl.h"

namespace engine {

bool PrefabRegistry::add(std::string path, Prefab::Builder builder) {
    const size_t slash = path.rfind('/');
    // "ui/Shop" gives "Shop"; a path without a slash is used whole.
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto prefab = std::make_shared<Prefab>(std::move(name), std::move(builder));
    return Resources::addValue<Prefab>(std::move(path), std::move(prefab));
}

bool PrefabRegistry::has(std::string_view path) {
    return Resources::has<Prefab>(path);
}

namespace {
Ref<GameObject> build(const Prefab& prefab, const std::function<void(GameObject&)>& place) {
    WorldImpl& w = WorldImpl::get();
    w.beginBuild();
    GameObject* root = w.createObject(prefab.name() + "(Clone)", nullptr);
    Ref<GameObject> ref(root);
    if (prefab.builder()) prefab.builder()(*root);
    // The builder can run any code, so the root is looked up again through its Ref: if that reads
    // empty, placing is skipped and endBuild gets null.
    if (ref) place(*root);
    w.endBuild(ref.get());
    return ref;
}
}  // namespace

Ref<GameObject> instantiate(const Prefab& prefab, Ref<Transform> parent, bool worldPositionStays) {
    return build(prefab, [&](GameObject& root) {
        if (parent) root.transform().setParent(parent, worldPositionStays);
    });
}

Ref<GameObject> instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Ref<Transform> parent) {
    return build(prefab, [&](GameObject& root) {
        if (parent) root.transform().setParent(parent, false);
        // Set after setParent, so the pose is applied to the root as it sits under its parent.
        root.transform().setPosition(position);
        root.transform().setRotation(rotation);
    });
}

Ref<GameObject> instantiate(const std::shared_ptr<Prefab>& prefab, Ref<Transform> parent,
                            bool worldPositionStays) {
    if (!prefab) {
        log::warn("instantiate: empty prefab");
        return {};
    }
    return instantiate(*prefab, parent, worldPositionStays);
}

Ref<GameObject> instantiate(const std::shared_ptr<Prefab>& prefab, Vec3 position, Quat rotation,
                            Ref<Transform> parent) {
    if (!prefab) {
        log::warn("instantiate: empty prefab");
        return {};
    }
    return instantiate(*prefab, position, rotation, parent);
}

Ref<GameObject> buildHierarchy(const std::function<Ref<GameObject>()>& fn) {
    WorldImpl& w = WorldImpl::get();
    w.beginBuild();
    // An empty fn still reaches endBuild, with null, so beginBuild stays paired.
    Ref<GameObject> root = fn ? fn() : Ref<GameObject>();
    w.endBuild(root.get());
    return root;
}

}  // namespace engine
