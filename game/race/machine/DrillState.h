#pragma once
// The runner in its lane's drill machine (RoadMachineState); walking speed
// "drill_gimmick_move_speed", consumption step "drill_gimmick_consume_distance".
#include "game/base/constants/ParamKey.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/machine/DrillGimmick.h"
#include "game/race/machine/RoadMachineState.h"

class DrillState : public RoadMachineState {
protected:
    engine::Ref<RoadMachineGimmick> CurrentMachine() const override { return _model->CurrentDrillGimmick; }
    std::string_view MoveSpeedKey() const override { return ParamKey::drill_gimmick_move_speed; }
    std::string_view ConsumeDistanceKey() const override { return ParamKey::drill_gimmick_consume_distance; }
};
