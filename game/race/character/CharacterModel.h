#pragma once
// Everything the race knows about one runner: identity, the state machine with its table of
// states, the item effects, carried blocks, field level, the current field and gimmicks, and the
// NPC's tuning row. States, item effects, gimmicks and managers read and write it; the view, the
// block manager and the scene react to its observable values (state type, block count, field
// level), whose subscribers run synchronously inside the setter.
//
// Owned by the runner's presenter (shared with the states and effects, which get it through
// StateArguments); Release() breaks the model's hold on its effects when the runner goes.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/Property.h"
#include "game/data/master/character/NpcDTO.h"
#include "game/race/character/CharacterStateType.h"
#include "game/race/item/ItemType.h"

class BaseState;
class ItemsEffectBase;
class ItemBase;
class CharacterInput;
class Field;
class BaseGimmick;
class DrillGimmick;
class ElevatorGimmick;
class MowingGimmick;
class CarSlopeGimmick;
class ShipGimmick;
class MotorcycleGimmick;
class BridgeOnlyGimmick;
class Gondora;
class Trolley;
class SlopeJump;
class Trampoline;
class NormalGoalGimmick;
class ShortCutItem;
class NeedleTrapItem;

class CharacterModel {
public:
    // The current stage order's IsNpcEnterGoal is copied here (InGameManager.Order).
    CharacterModel();
    ~CharacterModel();
    CharacterModel(const CharacterModel&) = delete;
    CharacterModel& operator=(const CharacterModel&) = delete;

    engine::Property<CharacterStateType> CurrentStateType{CharacterStateType::Ready};
    engine::Ref<BaseState> PreviousState;
    engine::Ref<BaseState> CurrentState;
    std::map<CharacterStateType, engine::Ref<BaseState>> _stateDic;
    std::map<ItemType, std::shared_ptr<ItemsEffectBase>> _itemDic;
    engine::Ref<CharacterInput> Input;
    bool IsPlayer = false;
    int CharacterID = 0;
    std::string CharacterName;
    std::optional<NpcDTO> NpcDto;
    bool IsNpcEnterGoal = false;
    engine::Property<int> BlockCount{0};
    engine::Property<int> FieldLevel{0};
    engine::Ref<Field> CurrentField;
    std::vector<engine::Ref<BaseGimmick>> MyGimmickList;
    engine::Ref<BaseGimmick> CurrentGimmick;
    engine::Ref<DrillGimmick> CurrentDrillGimmick;
    engine::Ref<ElevatorGimmick> CurrentElevatorGimmick;
    engine::Ref<MowingGimmick> CurrentMowingGimmick;
    engine::Ref<CarSlopeGimmick> CurrentCarSlopeGimmick;
    engine::Ref<ShipGimmick> CurrentShipGimmick;
    engine::Ref<MotorcycleGimmick> CurrentMotorcycleGimmick;
    engine::Ref<BridgeOnlyGimmick> CurrentBridgeOnlyGimmick;
    engine::Ref<::Gondora> CurrentGondora;
    engine::Ref<::Trolley> CurrentTrolley;
    engine::Ref<::SlopeJump> CurrentSlopeJump;
    engine::Ref<::Trampoline> CurrentTrampoline;
    engine::Ref<::NormalGoalGimmick> NormalGoalGimmick;
    engine::Ref<::ShortCutItem> ShortCutItem;
    engine::Ref<::NeedleTrapItem> NeedleTrapItem;
    int LimitBlockCount = 0;
    int PrevFieldLevel = 0;
    bool _isWarpNpc = false;

    // PreviousState = CurrentState, CurrentState = the registered state of type, then the
    // observable type is set: only a change runs its subscribers (the presenter then ends the
    // previous state and starts the new one). An unregistered type changes nothing (logged).
    void SetState(CharacterStateType type);
    // A type is registered once; a second registration is refused (logged).
    void AddState(CharacterStateType type, engine::Ref<BaseState> state);
    engine::Ref<BaseState> GetState(CharacterStateType type) const;
    void AddItemEffect(ItemType type, std::shared_ptr<ItemsEffectBase> effect);
    std::shared_ptr<ItemsEffectBase> GetItemEffect(ItemType type) const;
    // The effect of that type starts with item; nothing when the runner has none.
    void SetInvokeItemEffect(ItemType type, engine::Ref<ItemBase> item);
    bool IsSpeedUp() const;

    void IncreaseBlockCount();
    // The player's loss of a block also gives one Selection vibration.
    void DecreaseBlockCount();
    void SetBlockCount(int count);
    void SetMaxBlockCount();
    void ResetBlockCount();
    // Player: parameter "limit_block_count"; NPC: its row's LimitBlockCount.
    void SetLimitBlockCount();

    float AdjustMovingSpeed(float value) const;
    // Player: AdjustMovingSpeed(parameter key); NPC: its row's MoveSpeed, never scaled.
    float GetMovingSpeed(std::string_view key) const;
    float GetMovingSpeedAtGimmick(std::string_view key) const;
    float GetMovingTime(std::string_view key) const;

    void SetFieldLevel(int level);
    void SetWarpNpc(bool flag) { _isWarpNpc = flag; }
    bool IsWarpNpc() const { return _isWarpNpc; }

    // Drops the state and effect tables (the runner is going).
    void Release();
};
