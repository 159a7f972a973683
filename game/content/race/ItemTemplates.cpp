/*
 * Registers the block prefab, whose builder joins a cube, a trigger box and a trail and stores all
 * three in the Block component.
 */
#include "game/content/race/ItemTemplates.h"

#include <string>

#include "engine/fx/TrailRenderer.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/race/RaceShapes.h"
#include "game/race/block/Block.h"
#include "game/race/state/InGameTagName.h"

namespace game::content::race {

namespace {

using engine::MeshBuilder;

// Everything is lifted by half the block size, 0.3, so the root's origin lies at the middle of the
// bottom face.
void BuildBlock(engine::GameObject& root) {
    constexpr float s = ItemTemplates::BlockSize;
    auto block = root.addComponent<Block>();
    // The empty name makes Trigger put the box and the tag on the root itself, not on a child.
    block->_collider =
        Trigger(root.transform(), "", InGameTagName::Block, {0.0f, s / 2.0f, 0.0f}, {s, s, s}, true);
    block->_meshRenderer = Part(root.transform(), "Cube", MeshBuilder::box({s, s, s}),
                                "Materials/Block/Block4", {0.0f, s / 2.0f, 0.0f});
    auto trail = engine::GameObject::create("Trail", root.transform().ref());
    trail->transform().setLocalPosition({0.0f, s / 2.0f, 0.0f});
    block->_trail = trail->addComponent<engine::TrailRenderer>();
    // Starts switched off, so a new block draws no trail until something enables it.
    block->_trail->setEnabled(false);
}

}  // namespace

void ItemTemplates::Register() {
    AddPrefab("Prefabs/Block", BuildBlock);
}

}  // namespace game::content::race
