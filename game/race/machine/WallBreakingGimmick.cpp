/*
 * Adds obstacle walls to a road-building machine: Init marks them with the lane's owner, and the
 * remaining methods break the last wall, hide the walls and build the tool's spin.
 */
#include "game/race/machine/WallBreakingGimmick.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

void WallBreakingGimmick::Init(int charaId) {
    RoadMachineGimmick::Init(charaId);
    for (const auto& wall : _obstacleWalls)
        if (wall) wall->IsPlayer = charaId == 0;
    // The last wall is a field of its own, so it is marked whether or not the list also holds it.
    if (LastObstacleWall) LastObstacleWall->IsPlayer = charaId == 0;
}

void WallBreakingGimmick::BreakLastWall() {
    if (LastObstacleWall) LastObstacleWall->Destruction();
}

void WallBreakingGimmick::HideWalls() {
    if (!LastObstacleWall) return;
    // The holder is found through the last wall's parent; without either, nothing is hidden.
    if (auto holder = LastObstacleWall->transform().parent()) holder->gameObject().setActive(false);
}

engine::tw::Tween WallBreakingGimmick::CreateSpin(const engine::Ref<engine::Transform>& tool,
                                                  engine::Vec3 euler) {
    if (!tool) return {};
    return engine::tw::rotate(*tool, euler, 0.2)
        .loops(-1, engine::tw::LoopType::Restart)
        .paused()
        .bindTo(lifetime());
}
