#pragma once
// The player's arrival at a goal that has the goal machine. The race state becomes GoalGimmick
// at once (every runner stops). The player walks to the machine, plugs its head into the
// helicopter and flies along the cube row, its blocks consumed one by one on the way; it jumps
// onto the chosen cube in 0.5 s, plays Goal (top cube) or Stumble, and the race is won 1 s after
// the landing.
//
// The flight's timers and the final second belong to this state: they end when the state ends,
// when the runner goes with its scene, and when a result is published on the broker by someone
// else meanwhile (a forced clear or game over), so the race is never won a second time.
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"
#include "game/race/state/BaseState.h"

class NormalGoalGimmick;

class GoalNormalState : public BaseState {
public:
    void Init(const StateArguments& arguments, CharacterStateType type) override;
    void OnStart() override;
    void OnEnd() override;

    // The block count at plug-in reached the top cube.
    bool IsMax() const { return isMax; }

private:
    static engine::Task<void> Arrive(engine::Ref<GoalNormalState> self);
    void Consume();
    void MiddleAction();
    void CompleteAction();

    engine::Ref<NormalGoalGimmick> _goalGimmick;
    bool isMax = false;
    bool _landed = false;
    engine::tw::Sequence _landing;
};
