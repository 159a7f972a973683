#pragma once
// The lane owner's colour, shared by gimmicks, transfers and ad flags.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
class Material;
}  // namespace engine

namespace game::race {

// "Materials/Character/Player" for owner 0, else "Materials/Character/NPC{id}".
std::string OwnerMaterialPath(int ownerId);
// Gives every renderer its own instance of the owner's material (slot 0); nothing (logged once)
// when the material is not registered.
void ApplyOwnerMaterial(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers, int ownerId);

}  // namespace game::race
