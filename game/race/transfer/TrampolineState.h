#pragma once
// The runner on its lane's Trampoline transfer. This stand-in carries the runner straight on
// (StandInTransferState) until the transfer's own behaviour replaces it.
#include "game/race/transfer/StandInTransferState.h"
#include "game/race/transfer/Trampoline.h"

class TrampolineState : public StandInTransferState {
protected:
    double RideSeconds() const override { return 2.2; }
};
