#pragma once
// The runner in its lane's CarSlope machine. This stand-in drives the machine's common course
// (StandInMachineState) until the machine's own behaviour replaces it.
#include "game/race/character/CharacterModel.h"
#include "game/race/machine/CarSlopeGimmick.h"
#include "game/race/machine/StandInMachineState.h"

class CarSlopeState : public StandInMachineState {
protected:
    engine::Ref<BaseGimmick> CurrentMachine() const override { return _model->CurrentCarSlopeGimmick; }
};
