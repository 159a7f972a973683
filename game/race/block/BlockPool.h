#pragma once
// The pool of blocks: renting gives a returned block (oldest first) or a new copy of the block
// template, shown; returning hides it under "BlockPoolRoot" for reuse. A rented block's pending
// respawn is cancelled. The pool's idle blocks are destroyed when its owner ends.
#include <memory>

#include "engine/core/Prefab.h"
#include "engine/rx/Pool.h"
#include "game/race/block/Block.h"

class BlockPool : public engine::Pool<Block> {
public:
    BlockPool(std::shared_ptr<engine::Prefab> blockTemplate, engine::Lifetime owner);

    engine::Ref<engine::Transform> PoolRoot() const { return _blockPoolRoot; }

protected:
    engine::Ref<Block> create() override;
    void onRent(Block& block) override;
    void onReturn(Block& block) override;

private:
    std::shared_ptr<engine::Prefab> _template;
    engine::Ref<engine::Transform> _blockPoolRoot;
};
