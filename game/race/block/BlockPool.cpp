/*
 * Supplies blocks made from a template and parks idle ones, inactive, under a root object of its
 * own.
 */
#include "game/race/block/BlockPool.h"

#include "engine/core/GameObject.h"

BlockPool::BlockPool(std::shared_ptr<engine::Prefab> blockTemplate, engine::Lifetime owner)
    : engine::Pool<Block>({}, owner), _template(std::move(blockTemplate)) {
    _blockPoolRoot = engine::GameObject::create("BlockPoolRoot")->transform().ref();
}

engine::Ref<Block> BlockPool::create() {
    auto obj = engine::instantiate(_template, _blockPoolRoot);
    if (!obj) return {};
    auto block = obj->getComponent<Block>();
    // A template without a Block component still yields a usable block.
    if (!block) block = obj->addComponent<Block>();
    return block;
}

void BlockPool::onRent(Block& block) {
    // Cancelled on rent and not on return, because Move gives a block back while its respawn timer
    // is still counting.
    block.RespawnDisposable.dispose();
    block.gameObject().setActive(true);
}

void BlockPool::onReturn(Block& block) {
    block.gameObject().setActive(false);
    // Takes the block off its field or runner, so searches of the field's children no longer find
    // it.
    if (_blockPoolRoot) block.transform().setParent(_blockPoolRoot, true);
}
