#pragma once
// The player's arrival at a goal that has the goal machine. The race state becomes GoalGimmick
// at once (every runner stops); this stand-in then wins the race 1 s later, until the machine's
// flight replaces it.
#include "engine/core/Ref.h"
#include "game/race/state/BaseState.h"

class NormalGoalGimmick;

class GoalNormalState : public BaseState {
public:
    void OnStart() override;
    void OnEnd() override;

private:
    engine::Ref<NormalGoalGimmick> _goalGimmick;
};
