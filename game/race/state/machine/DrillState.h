#pragma once
// The runner in its lane's Drill machine. This stand-in drives the machine's common course
// (StandInMachineState) until the machine's own behaviour replaces it.
#include "game/race/character/CharacterModel.h"
#include "game/race/machine/DrillGimmick.h"
#include "game/race/machine/StandInMachineState.h"

class DrillState : public StandInMachineState {
protected:
    engine::Ref<BaseGimmick> CurrentMachine() const override { return _model->CurrentDrillGimmick; }
};
