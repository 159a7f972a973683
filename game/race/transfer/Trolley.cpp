/*
 * Puts the owner's material on the rail. The path comes from CharacterID, so that must be set
 * before SetMaterial runs; a failed load logs a warning and leaves the rail as it was.
 */
#include "game/race/transfer/Trolley.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/gfx/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/gimmick/OwnerMaterial.h"

void Trolley::SetMaterial() {
    if (!_railRenderer) return;
    const std::string path = game::race::OwnerMaterialPath(CharacterID);
    auto material = engine::Resources::load<engine::Material>(path);
    if (!material) {
        engine::log::warn("race: no material " + path + " for the trolley's rail");
        return;
    }
    _railRenderer->setSharedMaterial(1, material);
}
