/*
 * Shared helpers with which the race's templates make child objects, colliders, particle settings
 * and registry entries. The object helpers create a child under a given parent, place it in the
 * parent's local space and return a reference the builder can store. Materials are resolved by
 * path at that moment, so they have to be registered before anything is built. Both registration
 * helpers keep the first entry for a path.
 */
#include "game/content/race/RaceShapes.h"

#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace game::content::race {

// Asks before loading, so an unknown path yields null instead of reaching load.
std::shared_ptr<engine::Material> Mat(std::string_view path) {
    return engine::Resources::has<engine::Material>(path) ? engine::Resources::load<engine::Material>(path)
                                                          : nullptr;
}

engine::Ref<engine::MeshRenderer> Part(engine::Transform& parent, std::string name,
                                       std::shared_ptr<engine::Mesh> mesh, std::string_view material,
                                       engine::Vec3 at, engine::Vec3 euler, engine::Vec3 scale) {
    auto go = engine::GameObject::create(std::move(name), parent.ref());
    go->transform().setLocalPosition(at);
    go->transform().setLocalEulerAngles(euler);
    go->transform().setLocalScale(scale);
    return go->addComponent<engine::MeshRenderer>(std::move(mesh), Mat(material));
}

// Makes an empty object used as a marker or pivot; its scale is left untouched.
engine::Ref<engine::Transform> Point(engine::Transform& parent, std::string name, engine::Vec3 at,
                                     engine::Vec3 euler) {
    auto go = engine::GameObject::create(std::move(name), parent.ref());
    go->transform().setLocalPosition(at);
    go->transform().setLocalEulerAngles(euler);
    return go->transform().ref();
}

// With an empty name the box goes on the parent itself and the parent's tag is overwritten;
// otherwise a new child gets both. The centre is in the host's local space.
engine::Ref<engine::BoxCollider> Trigger(engine::Transform& parent, std::string name, std::string_view tag,
                                         engine::Vec3 center, engine::Vec3 size, bool kinematic) {
    engine::GameObject* host = &parent.gameObject();
    if (!name.empty()) host = engine::GameObject::create(std::move(name), parent.ref()).get();
    host->setTag(std::string(tag));
    auto box = host->addComponent<engine::BoxCollider>(center, size);
    box->isTrigger = true;
    box->kinematic = kinematic;
    return box;
}

// The child stays at the parent's origin and the box is shifted by its centre, so moving the
// object moves the box with it.
engine::Ref<engine::BoxCollider> Solid(engine::Transform& parent, std::string name, engine::Vec3 center,
                                       engine::Vec3 size) {
    auto go = engine::GameObject::create(std::move(name), parent.ref());
    return go->addComponent<engine::BoxCollider>(center, size);
}

// Adds the box to the host itself and marks it as a source for the navigation mesh.
engine::Ref<engine::BoxCollider> Floor(engine::GameObject& host, engine::Vec3 center, engine::Vec3 size) {
    auto box = host.addComponent<engine::BoxCollider>(center, size);
    box->navSource = true;
    return box;
}

// The first builder for a path wins; a later one is dropped silently, so registering twice is
// harmless.
void AddPrefab(const std::string& path, std::function<void(engine::GameObject&)> builder) {
    if (engine::PrefabRegistry::has(path)) return;
    engine::PrefabRegistry::add(path, std::move(builder));
}

// An existing material is left as it is, even when the new colours differ.
void AddMaterial(const std::string& path, int kind, engine::Vec4 color, engine::Vec4 secondColor) {
    if (engine::Resources::has<engine::Material>(path)) return;
    engine::Material m(static_cast<engine::MaterialKind>(kind), color, path);
    m.secondColor = secondColor;
    engine::Material::add(path, std::move(m));
}

namespace {

// Turns single values into ranges whose upper end is the given value. Size and lifetime start at
// 0.6 of it, speed at half: a speed of 8 gives 4 to 8.
void Look(engine::ParticleSystem& ps, const ParticleLook& look) {
    auto& main = ps.main();
    main.startColor = look.color;
    main.startSize = {0.6f * look.size, look.size};
    main.startLifetime = {0.6f * look.lifetime, look.lifetime};
    main.startSpeed = {0.5f * look.speed, look.speed};
    main.gravityModifier = look.gravity;
}

}  // namespace

// Emits count particles in one burst. The steady rate is set to zero so that nothing follows, and
// the duration equals the longest particle lifetime.
void OneShot(engine::ParticleSystem& ps, const ParticleLook& look, int count, bool playOnAwake) {
    Look(ps, look);
    ps.main().loop = false;
    ps.main().duration = look.lifetime;
    ps.main().playOnAwake = playOnAwake;
    ps.emission().rateOverTime = 0.0f;
    ps.emission().bursts = {engine::ParticleBurst{0.0, count, 1, 0.01}};
}

// The looping counterpart of OneShot. Clearing the bursts matters when the system was set up as a
// one-shot before, since its burst would otherwise remain.
void Stream(engine::ParticleSystem& ps, const ParticleLook& look, float rate, bool playOnAwake) {
    Look(ps, look);
    ps.main().loop = true;
    ps.main().playOnAwake = playOnAwake;
    ps.emission().rateOverTime = rate;
    ps.emission().bursts.clear();
}

}  // namespace game::content::race
