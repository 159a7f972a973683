#pragma once
// The runner on its lane's trampolines: onto the start pad and down into it, then one jump of
// "trampoline_jump_duration" per pad in order (each pad's spring squeezed to 0.5 on landing and
// stretched to 3.0 on leaving), then a forward flip to 2 units into the next field at the last
// pad's x. The springs keep the last scale they got.
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "game/race/transfer/Trampoline.h"
#include "game/race/transfer/TransferState.h"

class TrampolineState : public TransferState {
public:
    static constexpr float JUMP_POWER = 8.0f;
    static constexpr float SPRING_MIN_Y = 0.5f;
    static constexpr float SPRING_MAX_Y = 3.0f;

    void OnStart() override;

    // The pad's spring squeezes this long before a jump lands: 0.1 s before, never before the jump
    // starts.
    static double SqueezeAt(double jumpDuration);

private:
    static engine::Task<void> Ride(engine::Ref<TrampolineState> self, int visit);

    engine::Ref<Trampoline> _jumper;
    float _JumpDuration = 0.0f;
};
