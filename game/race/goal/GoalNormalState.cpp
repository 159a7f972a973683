/*
 * Plays the player's finish at the goal machine as one coroutine, from the walk to the win. During
 * the flight the machine calls back into this state to take blocks, to speed up the panic pose and
 * to start the landing. The coroutine then waits for the landing sequence that the arrival
 * callback stored, and sets the win only if that sequence reached its end. Since the runner or the
 * machine can go away during a wait, the references are tested again after each one.
 */
#include "game/race/goal/GoalNormalState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/rx/Broker.h"
#include "engine/task/Promise.h"
#include "engine/task/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tw.h"
#include "game/base/constants/GlobalEventName.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/framework/vibrate/QFVibrateManager.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/goal/GoalState.h"
#include "game/race/goal/NormalGoalGimmick.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/state/AnimatorStateName.h"
#include "game/race/view/CharacterView.h"

namespace {
void Vibrate(VibrateType type) {
    if (auto vibrate = QFVibrateManager::I()) vibrate->PlayVibrate(type);
}
void SetRaceState(InGameState state) {
    if (auto manager = InGameManager::I()) manager->SetInGameState(state);
}
}  // namespace

void GoalNormalState::Init(const StateArguments& arguments, CharacterStateType type) {
    BaseState::Init(arguments, type);
    // The subscription is attached to the state object, not to one activation, so a result
    // published while another state is current has to be ignored.
    engine::Broker::receive()
        .subscribe([this](const std::string& topic) {
            if (!IsCurrentType()) return;
            if (topic == GlobalEventName::Clear || topic == GlobalEventName::GameOver) stopRoutines();
        })
        .addTo(*this);
}

void GoalNormalState::OnStart() {
    SetRaceState(InGameState::GoalGimmick);
    _goalGimmick = _model->NormalGoalGimmick;
    if (auto popups = QFPopupManager::I()) popups->HideSessionRewardExplain();
    // Both flags may be left over from an earlier run; a stale _landed would let Arrive pass its
    // landing test without a landing.
    isMax = false;
    _landed = false;
    if (!_goalGimmick) {
        // Only a goal machine leads here; without one the arrival is the plain goal's.
        engine::log::warn("race: the goal state has no goal machine; the race is won at once");
        SetRaceState(InGameState::Win);
        return;
    }
    startRoutine(Arrive(engine::ref(*this)));
}

void GoalNormalState::OnEnd() {
    BaseState::OnEnd();
    stopRoutines();
}

// Static, with a reference in place of this, so that after each wait it can find out whether the
// state still exists before touching a member.
engine::Task<void> GoalNormalState::Arrive(engine::Ref<GoalNormalState> self) {
    engine::Transform& t = self->transform();
    auto gimmick = self->_goalGimmick;
    if (self->_animator) self->_animator->Play(AnimatorStateName::Run);
    // KickTrn is optional: without it the runner plugs in from where it stands.
    if (gimmick->KickTrn) {
        const engine::Vec3 kick = gimmick->KickTrn->position();
        t.lookAt(kick);
        co_await engine::tw::move(t, kick, 1.5)
            .ease(engine::tw::Ease::Linear)
            .bindTo(self->routineLifetime());
        if (!self || !gimmick) co_return;
    }
    Vibrate(VibrateType::Medium);
    if (self->_view) {
        // The callback holds its own copy of the promise and resolves it once the plug is seated,
        // which wakes the wait below. Without a view nobody would resolve it, so the whole step is
        // skipped.
        engine::Promise<void> seated;
        self->_view->SetPlug(gimmick->PlugSetTransform(), [seated]() mutable { seated.resolve(); });
        co_await seated;
        if (!self || !gimmick) co_return;
    }
    if (self->_animator) {
        self->_animator->Play(AnimatorStateName::Panic);
        self->_animator->SetFloat(AnimatorParameterName::PanicSpeed, 2.0f);
    }
    if (self->_view) self->_view->Joint();
    self->IsSetPlug = true;
    // Read once before take-off, because Consume lowers BlockCount during the flight. The cube,
    // the number of beats and the final pose all have to follow the count at plug-in.
    const int level = self->_model->BlockCount.value();
    self->isMax = level >= gimmick->LastCount;
    co_await gimmick->MoveMachinery(
        level,
        [self] {
            if (self) self->MiddleAction();
        },
        [self] {
            if (self) self->CompleteAction();
        },
        [self] {
            if (self) self->Consume();
        });
    if (!self) co_return;
    // CompleteAction has stored _landing by the time MoveMachinery returns normally. The wait is
    // on a copy of the handle, not on the member of a state that may go away meanwhile.
    co_await engine::tw::Sequence(self->_landing);
    // _landed is set only by the last step of the sequence, so a landing that never started or was
    // cut short gives no win.
    if (!self || !self->_landed) co_return;
    if (self->_animator)
        self->_animator->Play(self->isMax ? AnimatorStateName::Goal : AnimatorStateName::Stumble);
    GoalState::CreateClearEffect(self->transform());
    Vibrate(VibrateType::Medium);
    co_await engine::task::delay(1.0);
    if (!self) co_return;
    SetRaceState(InGameState::Win);
}

void GoalNormalState::Consume() {
    _model->DecreaseBlockCount();
}

// Half-way through the flight the panic pose is played again at speed 4 instead of 2.
void GoalNormalState::MiddleAction() {
    if (_view) _view->Joint();
    if (_animator) {
        _animator->Play(AnimatorStateName::Panic);
        _animator->SetFloat(AnimatorParameterName::PanicSpeed, 4.0f);
    }
}

// Runs inside MoveMachinery, before that task returns, and must leave _landing filled for Arrive.
// The jump ends 0.5 above LastRatePosition, which the machine stored at take-off; if the machine
// is gone, the runner jumps on the spot.
void GoalNormalState::CompleteAction() {
    if (_view) _view->OutPlug();
    if (_animator) _animator->Play(AnimatorStateName::Landing);
    IsSetPlug = false;
    engine::Transform& t = transform();
    auto self = engine::ref(*this);
    const engine::Vec3 to =
        _goalGimmick ? _goalGimmick->LastRatePosition + engine::Vec3(0.0f, 0.5f, 0.0f) : t.position();
    _landing = engine::tw::sequence();
    // Turn and jump are joined and both last 0.5 s, so the callback that sets _landed comes after
    // both.
    _landing.append(engine::tw::rotate(t, engine::kVec3Zero, 0.5).ease(engine::tw::Ease::Linear))
        .join(engine::tw::jump(t, to, 1.0f, 1, 0.5).ease(engine::tw::Ease::Linear))
        .appendCallback([self] {
            if (self) self->_landed = true;
        })
        .bindTo(routineLifetime())
        .play();
}
