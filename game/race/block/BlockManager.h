#pragma once
// Lays each field's grid of blocks with its owners, shows and hides a runner's blocks as it moves
// from field to field, moves a picked-up block onto its runner, respawns taken blocks, scatters
// a fallen runner's blocks as neutral drops, finds blocks for NPC steering and makes the
// player's blocks pulse. Blocks are pooled.
//
// Field 0's grid is laid by the stage builder once the navigation mesh is baked, and every
// owner's blocks there are visible from the start; a later field's grid is laid when the first
// runner arrives, and each runner's blocks there appear when that runner arrives.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "game/base/QFSingletonComponent.h"
#include "game/race/block/BlockPool.h"

namespace engine {
class Material;
}
class CharacterModel;
class Field;

class BlockManager : public QFSingletonComponent<BlockManager> {
public:
    BlockManager();
    ~BlockManager() override;

    std::unique_ptr<::BlockPool> BlockPool;
    std::vector<std::shared_ptr<engine::Material>> BlockMaterials;
    std::vector<std::shared_ptr<engine::Material>> TrailMaterials;
    float _fieldWidthPadding = 0.0f;
    float _fieldDepthPadding = 0.0f;
    float _blockWidthInterval = 1.0f;
    float _blockDepthnterval = 1.0f;
    int _generateFieldID = 0;
    float _respawnIntervalTime = 0.0f;
    float _blockJumpPower = 0.0f;
    float _blockJumpMoveTime = 0.0f;
    bool _isblockScale = false;
    float _blockScaleRate = 1.0f;
    float _blockScaleTime = 0.0f;
    float _blockScaleDuration = 0.0f;
    bool _isScaleSkipOnce = false;
    std::vector<engine::Ref<Block>> _currentFieldBlockList;

    void Init();
    void CreateBlocks(int fieldID);
    void ShowBlocks(int characterID, int fieldID);
    void HideBlocks(int characterId, int fieldID);
    // The pick-up jump onto the runner; ends when the block has landed and gone back to the pool.
    engine::Task<void> Move(engine::Ref<Block> block, engine::Ref<engine::Transform> characterTransform);
    void CreateDropBlock(int count, engine::Vec3 pos);
    engine::Vec3 GetNearBlockPosition(engine::Ref<Field> field, int characterId, engine::Vec3 pos, int near,
                                      int far);
    void ScaleBlocksLoop(const std::shared_ptr<CharacterModel>& model);
    void ScaleBlocks(int characterId, int fieldID);
    void HideAllBlock(int fieldID);
    engine::Ref<Block> CreateBlock(int owner, int fieldID, engine::Ref<engine::Transform> root,
                                   engine::Vec3 pos, bool isScale);
    // Owner ids of an nx by nz grid in grid order (column-major: i x nz + j).
    std::vector<int> CreateBlockRateCharacterIdList(int nx, int nz, float rate);
    void LoadMaterial();

    // The material of an owner id; empty for an id outside the lists.
    std::shared_ptr<engine::Material> BlockMaterial(int owner) const;
    std::shared_ptr<engine::Material> TrailMaterial(int owner) const;
    // The blocks under a field's block root (active ones only unless includeHidden).
    std::vector<engine::Ref<Block>> FieldBlocks(int fieldID, bool includeHidden) const;

private:
    void ArmRespawn(Block& block, engine::Ref<engine::Transform> root);
    int64_t _pulseFrame = -1;
    int _pulseOwner = -1;
    int _pulseField = -1;
    engine::Ref<Field> FieldAt(int fieldID) const;
};
