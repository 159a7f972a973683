/*
 * Creates race blocks and carries each through a cycle: CreateBlock rents one from the pool and
 * arms its respawn, Move marks it used and gives it back after the jump, and a timer then calls
 * CreateBlock again for the same owner and place. Init must run first, because without a pool
 * CreateBlock, CreateDropBlock and HideBlocks do nothing. Grid owners and drops draw from one
 * random stream, "layout", so the draws of one shift the results of the other. CreateBlocks also
 * records the blocks of the field it laid, and ScaleBlocks pulses only blocks in that list.
 */
#include "game/race/block/BlockManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/gfx/Material.h"
#include "engine/nav/NavMesh.h"
#include "engine/rx/Timers.h"
#include "engine/task/Waits.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tw.h"
#include "game/base/constants/GlobalParameter.h"
#include "game/base/constants/ParamKey.h"
#include "game/base/constants/ResourcesData.h"
#include "game/data/master/RaceValueBounds.h"
#include "game/data/model/DBModel.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/common/RaceParam.h"
#include "game/race/common/RaceResources.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/StageManager.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/StageService.h"

using game::race::RaceParam;

namespace {
constexpr uint32_t kAllAreas = ~0u;
// Owner ids 0 to 4, which are also the indices of both material lists.
constexpr int kOwnerCount = 5;

// Grid points along one side, truncated; in float until it is known to fit an int.
int GridCount(float span, float step) {
    const float n = span / step;
    // Written as a negation so that NaN gives 0 as well; a plain n < 1 would let it through to the
    // cast.
    if (!(n >= 1.0f)) return 0;
    return static_cast<int>(std::min(n, static_cast<float>(game::RaceValueBounds::MaxBlocksPerField)));
}
}  // namespace

BlockManager::BlockManager() = default;
BlockManager::~BlockManager() = default;

void BlockManager::Init() {
    BlockMaterials.clear();
    TrailMaterials.clear();
    auto prefab = game::race::RaceResources::LoadTemplate(game::race::TemplateKind::Prefab,
                                                          std::string(ResourcesData::PrefabPath) + "Block");
    BlockPool = std::make_unique<::BlockPool>(prefab, lifetime());
    _fieldWidthPadding = RaceParam::Bounded(ParamKey::field_width_padding);
    _fieldDepthPadding = RaceParam::Bounded(ParamKey::field_depth_padding);
    // GridCount divides by both intervals, so they have to stay above zero.
    _blockWidthInterval = RaceParam::Positive(ParamKey::block_width_interval);
    _blockDepthnterval = RaceParam::Positive(ParamKey::block_depth_interval);
    _respawnIntervalTime = RaceParam::Get(ParamKey::block_interval_respawn_time);
    _blockJumpPower = RaceParam::Get(ParamKey::block_jump_power);
    _blockJumpMoveTime = RaceParam::Get(ParamKey::block_jump_move_time);
    _isblockScale = RaceParam::Flag(ParamKey::block_scale_enable);
    _blockScaleRate = RaceParam::Get(ParamKey::block_scale_rate);
    _blockScaleTime = RaceParam::Get(ParamKey::block_scale_time);
    _blockScaleDuration = RaceParam::Get(ParamKey::block_scale_duration);
    LoadMaterial();
}

// The push order makes the list index equal the owner id, which BlockMaterial and TrailMaterial
// rely on. The lists are emptied first so that a second call doesn't append a second set behind
// the first.
void BlockManager::LoadMaterial() {
    BlockMaterials.clear();
    TrailMaterials.clear();
    for (int i = 0; i < kOwnerCount; ++i) {
        const std::string base(ResourcesData::MaterialPath);
        BlockMaterials.push_back(
            engine::Resources::load<engine::Material>(base + "Block/Block" + std::to_string(i)));
        TrailMaterials.push_back(
            engine::Resources::load<engine::Material>(base + "Trail/Trail" + std::to_string(i)));
    }
}

std::shared_ptr<engine::Material> BlockManager::BlockMaterial(int owner) const {
    return owner >= 0 && owner < static_cast<int>(BlockMaterials.size())
               ? BlockMaterials[static_cast<size_t>(owner)]
               : nullptr;
}

std::shared_ptr<engine::Material> BlockManager::TrailMaterial(int owner) const {
    return owner >= 0 && owner < static_cast<int>(TrailMaterials.size())
               ? TrailMaterials[static_cast<size_t>(owner)]
               : nullptr;
}

// The id check for the methods here that look up a field: an empty result covers a stage that
// doesn't exist, a negative id and an id past the list.
engine::Ref<Field> BlockManager::FieldAt(int fieldID) const {
    auto stage = StageManager::I();
    if (!stage || fieldID < 0 || fieldID >= static_cast<int>(stage->FieldList.size())) return {};
    return stage->FieldList[static_cast<size_t>(fieldID)];
}

// Returns a separate list rather than walking the children in place, so callers may give blocks
// back to the pool, which moves them to another parent, while they loop over the result.
std::vector<engine::Ref<Block>> BlockManager::FieldBlocks(int fieldID, bool includeHidden) const {
    auto field = FieldAt(fieldID);
    if (!field || !field->BlockRoot) return {};
    std::vector<engine::Ref<Block>> out;
    for (const auto& child : field->BlockRoot->children()) {
        auto& go = child->gameObject();
        if (!includeHidden && !go.activeSelf()) continue;
        if (auto b = go.getComponent<Block>()) out.push_back(b);
    }
    return out;
}

// Draws one owner per grid point. With rate 0.25, r is 25, so a draw of 1 to 25 out of 100 gives
// the player and the rest is split evenly between ids 1 to 3. A rate below 0.01 floors to r = 0
// and shares the points evenly among all registered runners instead, which relies on their ids
// running from 0 without gaps.
std::vector<int> BlockManager::CreateBlockRateCharacterIdList(int nx, int nz, float rate) {
    std::vector<int> owners;
    if (nx <= 0 || nz <= 0) return owners;
    owners.reserve(static_cast<size_t>(nx) * static_cast<size_t>(nz));
    auto& rng = engine::Random::stream("layout");
    const int r = static_cast<int>(std::floor(rate * 100.0f));
    int runners = 0;
    if (auto characters = CharacterManager::I())
        runners = static_cast<int>(characters->CharacterIdList.size());
    for (int k = 0; k < nx * nz; ++k) {
        if (r <= 0) {
            owners.push_back(rng.rangeInt(0, runners));
            continue;
        }
        const int d = rng.rangeInt(1, 101);
        owners.push_back(d <= r ? 0 : rng.rangeInt(1, 4));
    }
    return owners;
}

// Lays the whole grid of one field, active and with colliders on; ShowBlocks hides it afterwards
// where needed. Nothing is laid for a field without a block root or without a content row.
void BlockManager::CreateBlocks(int fieldID) {
    auto field = FieldAt(fieldID);
    if (!field || !field->BlockRoot) return;
    const float w = field->Width;
    const float d = field->Depth;
    const engine::Vec3 root = field->BlockRoot->position();

    std::vector<StageContentDTO> rows;
    // The content rows of the current stage, from the master data when the stage service knows the
    // stage, otherwise from the stage manager's own list. A field takes the row at its own index,
    // so the order of the rows matters.
    auto stageService = Service::Stage();
    if (stageService && stageService->NowStageDTO) {
        for (const auto& row : Singleton<DBModel>::I().Game.StageContent.Values())
            if (row.StageId == stageService->NowStageDTO->Id) rows.push_back(row);
    } else if (auto stage = StageManager::I()) {
        rows = stage->StageContentList;
    }
    if (fieldID >= static_cast<int>(rows.size())) return;

    const int nx = GridCount(w - _fieldWidthPadding, _blockWidthInterval);
    int nz = GridCount(d - _fieldDepthPadding, _blockDepthnterval);
    // Each side is already limited, but their product may not be, so the depth is cut. If the
    // limit were 100, a grid of 30 by 5 would become 30 by 3. nx never exceeds the limit, so at
    // least one row remains.
    if (nx > 0 && nx * nz > game::RaceValueBounds::MaxBlocksPerField)
        nz = game::RaceValueBounds::MaxBlocksPerField / nx;
    const auto owners =
        CreateBlockRateCharacterIdList(nx, nz, rows[static_cast<size_t>(fieldID)].PlayerBlockRate);
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < nz; ++j) {
            // The width is centred on the root, while the depth runs forward from it. With a
            // padded width of 6 and an interval of 2, the x offsets are -2, 0 and 2. With a depth
            // of 10, an interval of 2 and four rows, the z offsets are 2, 4, 6 and 8; the depth
            // padding affects only the number of rows.
            const engine::Vec3 candidate{root.x + _blockWidthInterval * static_cast<float>(i) -
                                             ((w - _fieldWidthPadding) / 2.0f - _blockWidthInterval / 2.0f),
                                         root.y,
                                         root.z + _blockDepthnterval * static_cast<float>(j) +
                                             (d - _blockDepthnterval * static_cast<float>(nz - 1)) / 2.0f};
            auto hit = engine::NavMesh::samplePosition(candidate, 1.0f, kAllAreas);
            // A point with no navigation mesh near it stays empty. Owners are looked up by grid
            // index, so a gap doesn't shift the owners of the points after it.
            if (!hit) continue;
            CreateBlock(owners[static_cast<size_t>(i * nz + j)], fieldID, field->BlockRoot, hit->position,
                        false);
        }
    }
    field->SetupGateItem();
    // Taken while the new blocks are still active. ShowBlocks hides them right after this call,
    // and a list of active blocks made then would be empty.
    _currentFieldBlockList = FieldBlocks(fieldID, false);
}

engine::Ref<Block> BlockManager::CreateBlock(int owner, int fieldID, engine::Ref<engine::Transform> root,
                                             engine::Vec3 pos, bool isScale) {
    if (!BlockPool) return {};
    auto block = BlockPool->rent();
    if (!block) return {};
    // Init has to come before ArmRespawn: it replaces IsUsed, and a subscription made earlier
    // would watch the old observable.
    block->Init(owner, fieldID);
    if (root) block->transform().setParent(root, true);
    block->transform().setPosition(pos);
    block->DefaultPosition = pos;
    block->SetColliderActive(true);
    block->SetTrailActive(false);
    ArmRespawn(*block, root);
    if (isScale) {
        // A reused block may still have a pulse running, which would fight with the growth from
        // zero.
        engine::tw::killAll(block->transform());
        block->transform().setLocalScale(engine::kVec3Zero);
        engine::tw::scale(block->transform(), 1.0f, 0.5);
    }
    return block;
}

// Waits for the block's first change to used, then starts the respawn timer. Drops never pass
// through here, so they don't come back once taken.
void BlockManager::ArmRespawn(Block& block, engine::Ref<engine::Transform> root) {
    auto self = engine::ref(*this);
    auto ref = engine::ref(block);
    block.RespawnDisposable =
        block.IsUsed.changes().firstWhere([](bool used) { return used; }).subscribe([self, ref, root](bool) {
            Block* b = ref.get();
            if (!b || !self) return;
            // Copied now because the block itself returns to the pool and may have another owner,
            // field and position by the time the timer fires.
            const int owner = b->CharacterID;
            const int fieldID = b->FieldID;
            const engine::Vec3 at = b->DefaultPosition;
            auto timer = std::make_shared<engine::Disposable>();
            *timer = engine::rx::timer(self->_respawnIntervalTime)
                         .subscribe([self, owner, fieldID, root, at](int64_t) {
                             if (!self) return;
                             auto characters = CharacterManager::I();
                             auto runner = characters ? characters->GetCharacterPresenterByCharacterId(owner)
                                                      : engine::Ref<CharacterPresenter>();
                             // The block comes back only if its owner is still on that field;
                             // otherwise the respawn is dropped, not postponed.
                             if (!runner || !runner->Model || runner->Model->FieldLevel.value() != fieldID)
                                 return;
                             self->CreateBlock(owner, fieldID, root, at, true);
                         });
            // Takes the place of the finished subscription, so disposing the block's handle now
            // cancels the timer.
            b->RespawnDisposable = engine::Disposable([timer] { timer->dispose(); });
        });
}

engine::Task<void> BlockManager::Move(engine::Ref<Block> block,
                                      engine::Ref<engine::Transform> characterTransform) {
    if (!block || !characterTransform) co_return;
    // Setting the flag runs the subscriber from ArmRespawn, so the respawn delay counts from the
    // pick-up and not from the landing. The collider goes off next so that the block can't be
    // touched again in flight.
    block->SetUsed(true);
    block->SetColliderActive(false);
    block->SetTrailActive(true);
    block->transform().setParent(characterTransform, true);
    auto jump =
        engine::tw::localJump(block->transform(), {0.0f, 1.0f, 0.0f}, _blockJumpPower, 1, _blockJumpMoveTime)
            .ease(engine::tw::Ease::Linear);
    co_await jump;
    // The block can be destroyed during the jump, for example together with the runner it now
    // hangs under.
    if (!block) co_return;
    block->SetTrailActive(false);
    if (BlockPool) BlockPool->giveBack(block);
}

// Each drop lands 1 to 2 units away on x and on z, with the sign of each axis drawn separately.
// From x = 10, a dx of 1.5 with sx = 1 gives 8.5. If no navigation mesh is found near the target,
// the unadjusted point is used.
void BlockManager::CreateDropBlock(int count, engine::Vec3 pos) {
    if (count <= 0 || !BlockPool) return;
    auto& rng = engine::Random::stream("layout");
    for (int k = 0; k < count; ++k) {
        auto block = BlockPool->rent();
        if (!block) return;
        block->Init(GlobalParameter::NoneCharacterID, 0);
        // Not touchable in the air: a drop counts only where it lands.
        block->SetColliderActive(false);
        block->transform().setPosition(pos);
        block->DefaultPosition = pos;
        block->transform().setEulerAngles({0.0f, static_cast<float>(rng.rangeInt(0, 360)), 0.0f});
        const float dx = rng.rangeFloat(1.0f, 2.0f);
        const int sx = rng.rangeInt(0, 2);
        const float dz = rng.rangeFloat(1.0f, 2.0f);
        const int sz = rng.rangeInt(0, 2);
        engine::Vec3 target{sx == 1 ? pos.x - dx : pos.x + dx, pos.y, sz == 1 ? pos.z - dz : pos.z + dz};
        if (auto hit = engine::NavMesh::samplePosition(target, 5.0f, kAllAreas)) target = hit->position;
        block->SetTrailActive(true);
        auto ref = block;
        engine::tw::jump(block->transform(), target, _blockJumpPower, 1, 0.325).onComplete([ref] {
            if (!ref) return;
            ref->SetColliderActive(true);
            ref->SetTrailActive(false);
        });
    }
}

void BlockManager::ShowBlocks(int characterID, int fieldID) {
    if (!FieldAt(fieldID)) return;
    // The mark starts at 0 and only rises, so field 0 is never laid here and later arrivals on a
    // laid field just reveal their own blocks.
    if (fieldID > _generateFieldID) {
        CreateBlocks(fieldID);
        HideAllBlock(fieldID);
        _generateFieldID = fieldID;
    }
    for (const auto& b : FieldBlocks(fieldID, true))
        if (b->CharacterID == characterID && b->FieldID == fieldID) b->gameObject().setActive(true);
    if (characterID == 0) {
        // The player's blocks pulse on arrival, and the flag makes the next ScaleBlocks call,
        // whoever makes it, return without a second pulse.
        ScaleBlocks(0, fieldID);
        _isScaleSkipOnce = true;
    }
}

void BlockManager::HideBlocks(int characterId, int fieldID) {
    if (!BlockPool) return;
    for (const auto& b : FieldBlocks(fieldID, false))
        if (b->CharacterID == characterId && b->FieldID == fieldID) BlockPool->giveBack(b);
}

// Only deactivates: the blocks stay under their field and out of the pool, so ShowBlocks can still
// find and reveal them.
void BlockManager::HideAllBlock(int fieldID) {
    for (const auto& b : FieldBlocks(fieldID, true)) b->gameObject().setActive(false);
}

// Picks at random among the near-th to far-th closest free blocks of the owner, counted from 1.
// With near 2, far 4 and ten candidates, lo is 1 and hi is 4, so the index is 1, 2 or 3. Ranks
// beyond the number of candidates shrink to fit, and without candidates the result is a random
// point of the field, or pos when there is no field.
engine::Vec3 BlockManager::GetNearBlockPosition(engine::Ref<Field> field, int characterId, engine::Vec3 pos,
                                                int near, int far) {
    std::vector<std::pair<float, engine::Vec3>> candidates;
    if (field && field->BlockRoot) {
        for (const auto& child : field->BlockRoot->children()) {
            auto& go = child->gameObject();
            if (!go.activeSelf()) continue;
            auto b = go.getComponent<Block>();
            if (!b || b->CharacterID != characterId || b->IsUsed.value()) continue;
            const engine::Vec3 p = child->position();
            // The squared distance is enough for sorting and saves the square root.
            candidates.emplace_back(glm::dot(p - pos, p - pos), p);
        }
    }
    if (candidates.empty()) return field ? field->GetRandomPosition() : pos;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const int c = static_cast<int>(candidates.size());
    const int lo = std::max(0, std::min(near, c) - 1);
    const int hi = std::max(lo + 1, std::min(far, c));
    const int index = std::clamp(engine::Random::stream("npc.ai").rangeInt(lo, hi), 0, c - 1);
    return candidates[static_cast<size_t>(index)].second;
}

void BlockManager::ScaleBlocksLoop(const std::shared_ptr<CharacterModel>& model) {
    std::weak_ptr<CharacterModel> weak = model;
    // The manager and the model are parameters, not captures: a coroutine copies its parameters
    // into its frame, while captures would die with the lambda when this method returns.
    auto loop = [](engine::Ref<BlockManager> self, std::weak_ptr<CharacterModel> weak) -> engine::Task<void> {
        while (self) {
            auto m = weak.lock();
            if (!m) co_return;
            self->ScaleBlocks(m->CharacterID, m->FieldLevel.value());
            // Let go before the wait, otherwise the sleeping loop would keep the model alive and
            // never see it expire.
            m.reset();
            co_await engine::task::delay(self->_blockScaleDuration);
        }
    };
    startRoutine(loop(engine::ref(*this), weak));
}

void BlockManager::ScaleBlocks(int characterId, int fieldID) {
    if (_isScaleSkipOnce) {
        _isScaleSkipOnce = false;
        return;
    }
    auto stage = StageManager::I();
    if (!_isblockScale || !stage || fieldID >= static_cast<int>(stage->FieldList.size())) return;
    // Every state of the player runs its own loop, all in step: the pulses they start in one
    // frame are the same pulse, so it is started once.
    const int64_t frame = engine::Time::frame();
    if (frame == _pulseFrame && characterId == _pulseOwner && fieldID == _pulseField) return;
    _pulseFrame = frame;
    _pulseOwner = characterId;
    _pulseField = fieldID;
    const double half = _blockScaleTime / 2.0;
    for (const auto& b : _currentFieldBlockList) {
        // The list holds references to pooled blocks, which may since have been destroyed or
        // reused for another owner or field.
        if (!b || b->CharacterID != characterId || b->FieldID != fieldID) continue;
        engine::tw::sequence()
            .append(engine::tw::scale(b->transform(), _blockScaleRate, half).ease(engine::tw::Ease::InQuad))
            .append(engine::tw::scale(b->transform(), 1.0f, half).ease(engine::tw::Ease::InQuad))
            .play();
    }
}
