#pragma once
// A runner's ride on a transfer until the transfer's own state takes over: enough for a race to
// run end to end. The runner is carried in one jump to 1 unit into the next field, at the x it
// entered with, and enters that field.
#include "game/race/state/BaseState.h"

class StandInTransferState : public BaseState {
public:
    void OnStart() override;

protected:
    // Seconds of the ride.
    virtual double RideSeconds() const { return 1.5; }
};
