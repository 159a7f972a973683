#pragma once
// The runner in its lane's Mowing machine. This stand-in drives the machine's common course
// (StandInMachineState) until the machine's own behaviour replaces it.
#include "game/race/character/CharacterModel.h"
#include "game/race/machine/MowingGimmick.h"
#include "game/race/machine/StandInMachineState.h"

class MowingState : public StandInMachineState {
protected:
    engine::Ref<BaseGimmick> CurrentMachine() const override { return _model->CurrentMowingGimmick; }
};
