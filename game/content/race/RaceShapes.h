#pragma once
// Building blocks of the race's code-made templates: coloured parts (a mesh with a registered
// material) and the colliders the race's contracts need (triggers, solid walls, walkable floors).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class ParticleSystem;
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace game::content::race {

std::shared_ptr<engine::Material> Mat(std::string_view path);

// A child with a mesh renderer, placed by local position, Euler angles (degrees) and scale.
engine::Ref<engine::MeshRenderer> Part(engine::Transform& parent, std::string name,
                                       std::shared_ptr<engine::Mesh> mesh, std::string_view material,
                                       engine::Vec3 at, engine::Vec3 euler = engine::kVec3Zero,
                                       engine::Vec3 scale = engine::kVec3One);
// An empty child at a local position (a point the race reads).
engine::Ref<engine::Transform> Point(engine::Transform& parent, std::string name, engine::Vec3 at,
                                     engine::Vec3 euler = engine::kVec3Zero);
// A trigger box on a new child (or on `host` itself with an empty name).
engine::Ref<engine::BoxCollider> Trigger(engine::Transform& parent, std::string name, std::string_view tag,
                                         engine::Vec3 center, engine::Vec3 size, bool kinematic = false);
// A solid box that blocks character controllers.
engine::Ref<engine::BoxCollider> Solid(engine::Transform& parent, std::string name, engine::Vec3 center,
                                       engine::Vec3 size);
// A walkable floor: its top face at local y 0, baked into the navigation mesh.
engine::Ref<engine::BoxCollider> Floor(engine::GameObject& host, engine::Vec3 center, engine::Vec3 size);

// The rim of the race's world-space labels (names, gate values, cube rates): white text inside it
// reads on every floor and machine colour.
inline const engine::Vec4 LabelOutline{0.08f, 0.09f, 0.14f, 1.0f};

// Particle looks. A system left at its defaults pours out big white particles from the moment it
// exists, so every race effect is given one of these.
struct ParticleLook {
    engine::Vec4 color{1.0f};
    float size = 0.2f;      // start size, drawn between 0.6x and 1x
    float lifetime = 0.6f;  // seconds, drawn between 0.6x and 1x
    float speed = 3.0f;     // start speed, drawn between 0.5x and 1x
    float gravity = 0.0f;
};
// `count` particles at once, when the race plays it, or as soon as it exists with `playOnAwake`
// (effects the race only instantiates).
void OneShot(engine::ParticleSystem& ps, const ParticleLook& look, int count, bool playOnAwake);
// Emits `rate` particles a second while playing; starts by itself only with `playOnAwake`.
void Stream(engine::ParticleSystem& ps, const ParticleLook& look, float rate, bool playOnAwake);

// Registers a prefab builder unless the path is taken (an earlier registration is kept).
void AddPrefab(const std::string& path, std::function<void(engine::GameObject&)> builder);
// Registers a material unless the path is taken.
void AddMaterial(const std::string& path, int kind, engine::Vec4 color,
                 engine::Vec4 secondColor = engine::Vec4(1.0f));

}  // namespace game::content::race
