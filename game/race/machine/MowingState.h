#pragma once
// The runner in its lane's mowing machine (RoadMachineState); walking speed
// "mowing_gimmick_move_speed", consumption step "mowing_gimmick_consume_distance".
#include "game/base/constants/ParamKey.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/machine/MowingGimmick.h"
#include "game/race/machine/RoadMachineState.h"

class MowingState : public RoadMachineState {
protected:
    engine::Ref<RoadMachineGimmick> CurrentMachine() const override { return _model->CurrentMowingGimmick; }
    std::string_view MoveSpeedKey() const override { return ParamKey::mowing_gimmick_move_speed; }
    std::string_view ConsumeDistanceKey() const override { return ParamKey::mowing_gimmick_consume_distance; }
};
