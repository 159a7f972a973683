#pragma once
// The runner on its lane's motorcycle (RoadMachineState); walking speed
// "motorcycle_gimmick_move_speed", consumption step "motorcycle_gimmick_consume_distance".
#include "game/base/constants/ParamKey.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/machine/MotorcycleGimmick.h"
#include "game/race/machine/RoadMachineState.h"
#include "game/race/state/AnimatorStateName.h"

class MotorcycleState : public RoadMachineState {
protected:
    engine::Ref<RoadMachineGimmick> CurrentMachine() const override {
        return _model->CurrentMotorcycleGimmick;
    }
    std::string_view MoveSpeedKey() const override { return ParamKey::motorcycle_gimmick_move_speed; }
    std::string_view ConsumeDistanceKey() const override {
        return ParamKey::motorcycle_gimmick_consume_distance;
    }
    // Idle on landing when no transfer follows.
    void AfterJumpOff() override {
        if (!_gimmick->AfterGimmick && _animator) _animator->Play(AnimatorStateName::Idle);
        RoadMachineState::AfterJumpOff();
    }
};
