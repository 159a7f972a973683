/*
 * Finds the material that belongs to a lane owner and puts it on a set of renderers. The path is
 * built from the owner id, the material is loaded once per call, and empty renderer references are
 * skipped. If the load fails, the renderers keep what they had.
 */
#include "game/race/gimmick/OwnerMaterial.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/gfx/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/base/constants/ResourcesData.h"

namespace game::race {

std::string OwnerMaterialPath(int ownerId) {
    std::string path(ResourcesData::CharaMaterialPath);
    path += ownerId == 0 ? std::string("Player") : "NPC" + std::to_string(ownerId);
    return path;
}

void ApplyOwnerMaterial(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers, int ownerId) {
    auto material = engine::Resources::load<engine::Material>(OwnerMaterialPath(ownerId));
    if (!material) return;
    for (const auto& r : renderers) {
        if (!r) continue;
        r->setSharedMaterial(0, material);
        // Called for its effect, not its result: it makes the renderer's own instance, so it has
        // to follow the assignment of the shared material.
        r->material(0);
    }
}

}  // namespace game::race
