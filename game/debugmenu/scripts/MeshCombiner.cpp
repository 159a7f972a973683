/*
 * Bakes the listed meshes into one mesh in setObj's space, then leaves only setObj to show it.
 */
#include "game/debugmenu/scripts/MeshCombiner.h"

#include <glm/mat4x4.hpp>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/gfx/Mesh.h"
#include "engine/render/MeshRenderer.h"

void MeshCombiner::start() {
    if (!setObj) return;
    setObj->setActive(true);
    // Must come before the inverse below, which would otherwise describe setObj's old place and
    // shift the merged mesh.
    setObj->transform().setLocalPosition(-transform().position());
    // The sources' world matrices seen from setObj as it now stands.
    const engine::Mat4 toTarget = glm::inverse(setObj->transform().localToWorld());
    std::vector<engine::MeshPart> parts;
    for (const auto& source : meshFilters) {
        if (!source || !source->mesh) continue;
        parts.push_back({source->mesh, toTarget * source->transform().localToWorld(), 0});
    }
    auto holder = setObj->getComponent<engine::MeshRenderer>();
    if (!holder) holder = setObj->addComponent<engine::MeshRenderer>();
    holder->mesh = engine::Mesh::combine(parts);
    // setObj may itself carry one of the sources; switching it off would hide the result.
    for (const auto& source : meshFilters)
        if (source && &source->gameObject() != setObj.get()) source->gameObject().setActive(false);
}
