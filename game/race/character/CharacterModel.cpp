/*
 * Keeps one runner's state, effects, block count and speeds behind setters that the rest of the
 * race calls. States and effects are registered in two tables first and looked up by type
 * afterwards. Setters that feed an observable write the related plain fields before it, since
 * subscribers run inside the set call and read those fields.
 */
#include "game/race/character/CharacterModel.h"

#include <string>

#include "engine/core/Log.h"
#include "game/base/constants/ParamKey.h"
#include "game/framework/vibrate/QFVibrateManager.h"
#include "game/race/common/RaceParam.h"
#include "game/race/item/ItemBase.h"
#include "game/race/item/ItemsEffectBase.h"
#include "game/race/item/speedup/SpeedUpItemEffect.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/state/BaseState.h"

using game::race::RaceParam;

// The flag is read once, so the stage order has to be in place before a runner is made; without
// one it stays false.
CharacterModel::CharacterModel() {
    if (auto manager = InGameManager::I(); manager && manager->Order())
        IsNpcEnterGoal = manager->Order()->IsNpcEnterGoal != 0;
}

CharacterModel::~CharacterModel() = default;

void CharacterModel::SetState(CharacterStateType type) {
    auto it = _stateDic.find(type);
    if (it == _stateDic.end()) {
        engine::log::error("race: runner " + std::to_string(CharacterID) + " has no state " +
                           std::string(ToString(type)));
        return;
    }
    // Runs even when type is already current: PreviousState then equals CurrentState, although no
    // subscriber is called.
    PreviousState = CurrentState;
    CurrentState = it->second;
    CurrentStateType.set(type);
}

void CharacterModel::AddState(CharacterStateType type, engine::Ref<BaseState> state) {
    if (!_stateDic.emplace(type, state).second)
        engine::log::error("race: state " + std::string(ToString(type)) + " registered twice");
}

engine::Ref<BaseState> CharacterModel::GetState(CharacterStateType type) const {
    auto it = _stateDic.find(type);
    return it == _stateDic.end() ? engine::Ref<BaseState>() : it->second;
}

// Replaces an effect already stored for the type, unlike AddState, which keeps the first.
void CharacterModel::AddItemEffect(ItemType type, std::shared_ptr<ItemsEffectBase> effect) {
    _itemDic[type] = std::move(effect);
}

std::shared_ptr<ItemsEffectBase> CharacterModel::GetItemEffect(ItemType type) const {
    auto it = _itemDic.find(type);
    return it == _itemDic.end() ? nullptr : it->second;
}

void CharacterModel::SetInvokeItemEffect(ItemType type, engine::Ref<ItemBase> item) {
    if (auto effect = GetItemEffect(type)) effect->OnInvokeItemEffect(item);
}

bool CharacterModel::IsSpeedUp() const {
    // The cast gives null both for a missing effect and for one of another class, so either counts
    // as not sped up.
    auto effect = std::dynamic_pointer_cast<SpeedUpItemEffect>(GetItemEffect(ItemType::SpeedUp));
    return effect && effect->IsSpeedUp;
}

void CharacterModel::IncreaseBlockCount() {
    // The limit starts at 0, so no block can be added this way until SetLimitBlockCount has run.
    // SetBlockCount doesn't check the limit.
    if (BlockCount.value() < LimitBlockCount) BlockCount.set(BlockCount.value() + 1);
}

void CharacterModel::DecreaseBlockCount() {
    // Leaves before the vibration, so a runner with no blocks gives no haptic.
    if (BlockCount.value() <= 0) return;
    if (IsPlayer)
        if (auto vibrate = QFVibrateManager::I()) vibrate->PlayVibrate(VibrateType::Selection);
    BlockCount.set(BlockCount.value() - 1);
}

void CharacterModel::SetBlockCount(int count) {
    BlockCount.set(count);
}
void CharacterModel::SetMaxBlockCount() {
    BlockCount.set(LimitBlockCount);
}
void CharacterModel::ResetBlockCount() {
    BlockCount.set(0);
}

void CharacterModel::SetLimitBlockCount() {
    if (IsPlayer)
        LimitBlockCount = RaceParam::BoundedInt(ParamKey::limit_block_count);
    else
        LimitBlockCount = NpcDto ? NpcDto->LimitBlockCount : 0;
}

float CharacterModel::AdjustMovingSpeed(float value) const {
    return IsSpeedUp() ? value * RaceParam::Get(ParamKey::move_speedup_rate) : value;
}

float CharacterModel::GetMovingSpeed(std::string_view key) const {
    // An NPC without a tuning row also takes this path and moves at the player's parameter speed,
    // including the speed-up.
    if (IsPlayer || !NpcDto) return AdjustMovingSpeed(RaceParam::Positive(key));
    return RaceParam::NpcMoveSpeed(*NpcDto);
}

float CharacterModel::GetMovingSpeedAtGimmick(std::string_view key) const {
    // Applies to NPCs too: on a gimmick they use the shared parameter and their speed-up counts.
    return AdjustMovingSpeed(RaceParam::Positive(key));
}

float CharacterModel::GetMovingTime(std::string_view key) const {
    return AdjustMovingSpeed(RaceParam::Get(key));
}

void CharacterModel::SetFieldLevel(int level) {
    // Stored first so that subscribers to FieldLevel already see the level being left. Going from
    // 2 to 3 shows them 2 here.
    PrevFieldLevel = FieldLevel.value();
    FieldLevel.set(level);
}

// States and effects share ownership of the model, so keeping them in its tables would let the two
// hold each other alive. Afterwards GetState finds nothing and SetState only logs an error.
void CharacterModel::Release() {
    _itemDic.clear();
    _stateDic.clear();
    PreviousState.reset();
    CurrentState.reset();
}
