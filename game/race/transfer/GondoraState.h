#pragma once
// The runner on its lane's Gondora transfer. This stand-in carries the runner straight on
// (StandInTransferState) until the transfer's own behaviour replaces it.
#include "game/race/transfer/Gondora.h"
#include "game/race/transfer/StandInTransferState.h"

class GondoraState : public StandInTransferState {
protected:
    double RideSeconds() const override { return 1.5; }
};
