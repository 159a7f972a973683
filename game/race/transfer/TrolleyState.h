#pragma once
// The runner on its lane's Trolley transfer. This stand-in carries the runner straight on
// (StandInTransferState) until the transfer's own behaviour replaces it.
#include "game/race/transfer/StandInTransferState.h"
#include "game/race/transfer/Trolley.h"

class TrolleyState : public StandInTransferState {
protected:
    double RideSeconds() const override { return 2.0; }
};
