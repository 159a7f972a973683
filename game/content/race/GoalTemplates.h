#pragma once
// The goal machine "GoalGimmicks/NormalGoal" (a helicopter beside a row for the multiplier cubes,
// with its "PlugSet" socket, "Kick" and "StartMove" points and "RateCubeRoot"), the top model
// "Prefabs/SuperGoal" with its "Light", and "Effects/ClearEffect".
namespace game::content::race {

class GoalTemplates {
public:
    static void Register();
};

}  // namespace game::content::race
