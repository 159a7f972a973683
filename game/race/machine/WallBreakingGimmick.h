#pragma once
// A road-building machine with walls in its way (the drill and the mowing machine): its moving
// part carries the trigger tagged "Obstacle DrillMachinery" that breaks them, and the last wall
// breaks when the machine completes. The walls stand under one holder object.
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/race/machine/ObstacleWall.h"
#include "game/race/machine/RoadMachineGimmick.h"

class WallBreakingGimmick : public RoadMachineGimmick {
public:
    engine::Ref<ObstacleWall> LastObstacleWall;
    std::vector<engine::Ref<ObstacleWall>> _obstacleWalls;

    // The walls learn whether they stand in the player's lane.
    void Init(int charaId) override;

protected:
    void BreakLastWall() override;
    // The holder of the walls off (a forced clear).
    void HideWalls();
    // The tool's turn to `euler` in 0.2 s, restarted endlessly; created paused.
    engine::tw::Tween CreateSpin(const engine::Ref<engine::Transform>& tool, engine::Vec3 euler);
};
