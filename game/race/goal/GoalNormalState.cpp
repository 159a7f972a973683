#include "game/race/goal/GoalNormalState.h"

#include "engine/task/Waits.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/goal/GoalState.h"
#include "game/race/goal/NormalGoalGimmick.h"
#include "game/race/manager/InGameManager.h"

void GoalNormalState::OnStart() {
    if (auto manager = InGameManager::I()) manager->SetInGameState(InGameState::GoalGimmick);
    _goalGimmick = _model->NormalGoalGimmick;
    if (auto popups = QFPopupManager::I()) popups->HideSessionRewardExplain();
    auto win = [](engine::Ref<GoalNormalState> self) -> engine::Task<void> {
        co_await engine::task::delay(1.0);
        if (!self) co_return;
        GoalState::CreateClearEffect(self->transform());
        if (auto manager = InGameManager::I()) manager->SetInGameState(InGameState::Win);
    };
    startRoutine(win(engine::ref(*this)));
}

void GoalNormalState::OnEnd() {
    BaseState::OnEnd();
    stopRoutines();
}
