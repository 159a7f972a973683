#pragma once
// The runner on its lane's SlopeJump transfer. This stand-in carries the runner straight on
// (StandInTransferState) until the transfer's own behaviour replaces it.
#include "game/race/transfer/SlopeJump.h"
#include "game/race/transfer/StandInTransferState.h"

class SlopeJumpState : public StandInTransferState {
protected:
    double RideSeconds() const override { return 1.8; }
};
