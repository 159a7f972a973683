/*
 * Joins the folder, the kind and the lane number into a resource path, and returns null when
 * nothing is registered there, so callers must test the result before putting it on a renderer.
 */
#include "game/race/machine/LaneMaterial.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/gfx/Material.h"
#include "game/base/constants/ResourcesData.h"

namespace game::race {

std::shared_ptr<engine::Material> LaneMaterial(std::string_view kind, int ownerId) {
    std::string path(ResourcesData::MaterialPath);
    path += kind;
    path += std::to_string(ownerId);
    if (!engine::Resources::has<engine::Material>(path)) {
        engine::log::warn("race: no material " + path);
        return nullptr;
    }
    return engine::Resources::load<engine::Material>(path);
}

}  // namespace game::race
