/*
 * Finds the block's mesh, collider and trail, then dresses it for an owner each time Init runs.
 * The setters tolerate a missing part by doing nothing.
 */
#include "game/race/block/Block.h"

#include "engine/core/GameObject.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/block/BlockManager.h"

void Block::awake() {
    if (!_meshRenderer) _meshRenderer = getComponentInChildren<engine::MeshRenderer>(true);
    if (!_collider) _collider = getComponentInChildren<engine::Collider>(true);
    if (!_trail) _trail = getComponentInChildren<engine::TrailRenderer>(true);
}

void Block::Init(int characterID, int fieldID) {
    CharacterID = characterID;
    FieldID = fieldID;
    // Anything watching IsUsed must subscribe after this line, since a subscription to the
    // replaced property would miss the next pick-up.
    IsUsed = engine::Property<bool>(false);
    auto manager = BlockManager::I();
    if (!manager) return;
    // An owner without a material leaves the one already on the renderer.
    if (_meshRenderer)
        if (auto m = manager->BlockMaterial(characterID)) _meshRenderer->setSharedMaterial(0, m);
    if (_trail)
        if (auto m = manager->TrailMaterial(characterID)) _trail->material = m;
}

void Block::SetColliderActive(bool on) {
    if (_collider) _collider->setEnabled(on);
}

bool Block::ColliderActive() const {
    return _collider && _collider->enabled();
}

void Block::SetTrailActive(bool on) {
    if (_trail) _trail->setEnabled(on);
}
