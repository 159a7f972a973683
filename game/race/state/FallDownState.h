#pragma once
// Knocked over by a runner with more blocks: the carried blocks scatter as neutral drops, the
// runner is pushed 2 units back (inside its field) and is back in Normal 1 s after the fall began.
//
// Whichever way the fall ends (its own timer, or another state taking over, such as a warp) the
// controller is on again and the knock-back no longer runs.
#include "engine/task/TaskHandle.h"
#include "engine/tween/Tween.h"
#include "game/race/state/BaseState.h"

class FallDownState : public BaseState {
public:
    void OnStart() override;
    void OnEnd() override;

private:
    engine::Task<void> FallRoutine();
    void EndFall();
    engine::TaskHandle _routine;
    engine::tw::Tween _knockBack;
    bool _falling = false;
};
