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

// Registers a prefab builder unless the path is taken (an earlier registration is kept).
void AddPrefab(const std::string& path, std::function<void(engine::GameObject&)> builder);
// Registers a material unless the path is taken.
void AddMaterial(const std::string& path, int kind, engine::Vec4 color,
                 engine::Vec4 secondColor = engine::Vec4(1.0f));

}  // namespace game::content::race
