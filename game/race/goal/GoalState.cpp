/*
 * Settles the race the moment a runner arrives, then turns the camera to it and poses it one frame
 * later. The pose runs as a routine of this state. The clear effect is static because the goal
 * machine's state uses it too.
 */
#include "game/race/goal/GoalState.h"

#include "engine/core/GameObject.h"
#include "engine/task/Waits.h"
#include "game/base/constants/ResourcesData.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/common/RaceResources.h"
#include "game/race/manager/CameraManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/state/AnimatorStateName.h"

using game::race::RaceResources;
using game::race::TemplateKind;

// Places two copies at the runner's height, 1.5 to either side in world x: a runner at x 4 gets
// them at 5.5 and 2.5.
void GoalState::CreateClearEffect(engine::Transform& runner) {
    auto prefab = RaceResources::LoadTemplate(TemplateKind::Effect,
                                              std::string(ResourcesData::EffectPath) + "ClearEffect");
    for (float dx : {1.5f, -1.5f})
        engine::instantiate(prefab, runner.position() + engine::Vec3(dx, 0.0f, 0.0f),
                            engine::fromEuler(-90.0f, 0.0f, 0.0f));
}

void GoalState::OnStart() {
    if (auto manager = InGameManager::I())
        manager->SetInGameState(_model->IsPlayer ? InGameState::Win : InGameState::Lose);
    if (auto camera = CameraManager::I()) camera->SetGoalCam(transform().ref());
    // The lambda captures nothing and takes its reference as a parameter: the lambda object is
    // gone when OnStart returns, while parameters live on in the coroutine.
    auto pose = [](engine::Ref<GoalState> self) -> engine::Task<void> {
        co_await engine::task::nextFrame();
        if (!self) co_return;
        engine::Transform& t = self->transform();
        t.setPosition(t.position() + engine::Vec3(0.0f, 0.0f, 1.0f));
        t.setEulerAngles({0.0f, 180.0f, 0.0f});
        if (self->_animator) self->_animator->Play(AnimatorStateName::Goal);
        // Comes after the step forward, so the effects stand around the final position.
        if (self->_model->IsPlayer) CreateClearEffect(t);
    };
    startRoutine(pose(engine::ref(*this)));
}
