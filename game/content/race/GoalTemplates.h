#pragma once
// The goal machine "GoalGimmicks/NormalGoal": a yellow helicopter hovering over "Kick" at the
// goal field's far end, its "Propeller" (spinning about its local z, which points up), the
// "PlugSet" socket under the cabin, speed lines and a start marker; "StartMove" above it gives
// the flying height; "RateCubeRoot" starts the row of multiplier cubes along +z. The cube
// template (a coloured block 4 wide and 3 deep with its label on top) is the machine's own.
// Also the top model "Prefabs/SuperGoal" (a trophy with its swinging "Light") and
// "Effects/ClearEffect".
namespace game::content::race {

class GoalTemplates {
public:
    // The cube's depth: the row's step.
    static constexpr float CubeDepth = 3.0f;
    static void Register();
};

}  // namespace game::content::race
