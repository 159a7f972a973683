/*
 * Takes the runner through the lift in three phases told apart by _isCarrying and the gondola's
 * IsCompleteCarry. Both are false while the runner is drawn to the centre, _isCarrying is true
 * during the lift, and only IsCompleteCarry is true once the runner may walk out. OnUpdate drives
 * the lift and the walk, while the trigger handler from Init ends the ride.
 */
#include "game/race/transfer/GondoraState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/TransformTweens.h"
#include "game/base/constants/ParamKey.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/common/RaceParam.h"
#include "game/race/state/AnimatorStateName.h"
#include "game/race/state/InGameTagName.h"

void GondoraState::Init(const StateArguments& arguments, CharacterStateType type) {
    TransferState::Init(arguments, type);
    _carrySpeed = game::race::RaceParam::Positive(ParamKey::gondora_speed);
    if (!_controller) return;
    _controller->onTriggerEnter()
        .subscribe([this](const engine::Contact& c) {
            // The handler stays subscribed between rides, so it first checks that this state is
            // current and that the lift has finished.
            if (!IsCurrentType() || !_gondora || !_gondora->IsCompleteCarry) return;
            if (!c.otherCompareTag(InGameTagName::End)) return;
            if (_gondora->EndTransform) _gondora->EndTransform->gameObject().setActive(false);
            EnterNextField();
        })
        .addTo(*this);
}

void GondoraState::OnStart() {
    BeginVisit();
    _gondora = _model->CurrentGondora;
    _isCarrying = false;
    if (!_gondora) {
        EnterNextField();
        return;
    }
    auto self = engine::ref(*this);
    engine::tw::move(transform(), _gondora->GetCenterPosition(), 0.3)
        .bindTo(VisitLifetime())
        .onComplete([self] {
            if (!self) return;
            self->_isCarrying = true;
            if (self->_animator) self->_animator->Play(AnimatorStateName::Idle);
        });
}

void GondoraState::OnUpdate(engine::Vec2 dir) {
    if (!_gondora) return;
    const float dt = static_cast<float>(engine::Time::dt());
    // Taken before the lift step below, so on the frame the box arrives the runner does not walk
    // yet.
    const bool out = !_isCarrying && _gondora->IsCompleteCarry;
    if (out && dir.y >= 0.0f && !NoInput(dir))
        MoveRunner({0.0f, 0.0f, _model->GetMovingSpeed(ParamKey::move_speed) * dt});
    if (out && _animator) _animator->Play(NoInput(dir) ? AnimatorStateName::Idle : AnimatorStateName::Run);
    if (!_isCarrying) return;
    // The runner rises by what the box really rose, which on the last step can be less than speed
    // times dt.
    MoveRunner({0.0f, _gondora->UpGroundPosition(_carrySpeed * dt), 0.0f});
    if (!_gondora->IsCompleteCarry) return;
    _isCarrying = false;
    if (_animator) _animator->Play(AnimatorStateName::Idle);
}
