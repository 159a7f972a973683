/*
 * Keeps a runner idle behind a one-shot subscription to the race state, made in OnStart and
 * dropped in OnEnd. The callback prepares the runner's name and blocks before it changes the
 * state.
 */
#include "game/race/state/ReadyState.h"

#include "game/base/constants/ParamKey.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/common/RaceParam.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/state/AnimatorStateName.h"
#include "game/race/view/CharacterView.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/StageService.h"

void ReadyState::OnStart() {
    if (_animator) _animator->Play(AnimatorStateName::Idle);
    auto manager = InGameManager::I();
    // Without a manager there is no subscription, so this state never moves the runner on by
    // itself.
    if (!manager) return;
    _waitForStart = manager->CurrentInGameState.changes()
                        .firstWhere([](InGameState s) { return s == InGameState::Playing; })
                        .subscribe([this](InGameState) {
                            if (_model->IsPlayer)
                                if (auto player = Service::Player())
                                    _model->CharacterName = player->PlayerName();
                            if (_view) _view->SetPlayerName(_model->CharacterName);
                            if (_model->IsPlayer) {
                                auto stage = Service::Stage();
                                if (stage && stage->IsBoostStart) {
                                    const int n =
                                        game::race::RaceParam::BoundedInt(ParamKey::boost_start_block_count);
                                    if (_view) _view->ChangeSkinScale(n);
                                    _model->SetBlockCount(n);
                                    // Cleared once used, so the same boost is not handed out again
                                    // at the next start.
                                    stage->IsBoostStart = false;
                                }
                            }
                            // Comes last, so that name, scale and block count are set before
                            // Normal takes over.
                            _model->SetState(CharacterStateType::Normal);
                        });
}

void ReadyState::OnEnd() {
    BaseState::OnEnd();
    // If the runner leaves before the race starts, a live subscription would later force it into
    // Normal from whatever state it is in.
    _waitForStart.dispose();
}
