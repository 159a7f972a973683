#pragma once
// Waiting for the start: Idle until the race state first changes to Playing; then the player's
// name is read again, a boost start hands out its blocks, and the runner switches to Normal.
#include "engine/rx/Disposable.h"
#include "game/race/state/BaseState.h"

class ReadyState : public BaseState {
public:
    void OnStart() override;
    void OnEnd() override;

private:
    engine::Disposable _waitForStart;
};
