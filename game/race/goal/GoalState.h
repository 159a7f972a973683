#pragma once
// A runner's plain arrival at the goal: the race is decided at once (the player wins, an NPC
// first means the player lost), the goal camera follows the runner, and a frame later it steps
// forward, turns back down the course and plays its goal pose (the player with the clear
// effects).
#include "game/race/state/BaseState.h"

class GoalState : public BaseState {
public:
    void OnStart() override;
    static void CreateClearEffect(engine::Transform& runner);
};
