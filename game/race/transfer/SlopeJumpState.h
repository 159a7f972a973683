#pragma once
// The runner on its lane's slope jump: lifted to the slope's top and carried to it in 0.8 s, slid
// down in 10 / slide speed seconds (the speed-up raises the speed), up the ramp in a fifth of
// that, and jumped to 1 unit into the next field at the x it entered with.
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "game/race/transfer/SlopeJump.h"
#include "game/race/transfer/TransferState.h"

class SlopeJumpState : public TransferState {
public:
    void Init(const StateArguments& arguments, CharacterStateType type) override;
    void OnStart() override;

private:
    static engine::Task<void> Ride(engine::Ref<SlopeJumpState> self, int visit);

    engine::Ref<SlopeJump> _slopeJump;
    float _slopeJumpPower = 0.0f;
    float _slopeJumpDuration = 0.0f;
};
