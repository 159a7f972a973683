/*
 * Holds the steps shared by the machine states, built around a visit number that tells pending
 * callbacks whether they still count. BeginVisit and OnEnd both raise it, and WhileVisiting
 * compares the number it captured with the current one. Subclasses therefore call BeginVisit
 * before making callbacks, and MachineState::OnEnd from their own OnEnd.
 */
#include "game/race/machine/MachineState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tw.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/gimmick/BaseAfterGimmick.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/state/AnimatorStateName.h"
#include "game/race/state/InGameTagName.h"
#include "game/race/view/CharacterView.h"

void MachineState::OnEnd() {
    // Raised first, so a callback set off by the stopping or unplugging below already counts as
    // stale.
    ++_visit;
    // The view is asked too, because it may hold the head before the subclass has set IsSetPlug.
    const bool plugged = IsSetPlug || (_view && _view->IsSetPlug());
    if (plugged) {
        StopMachine();
        Unplug();
    }
    ForgetCompleteAction();
    IsStopMove = false;
    BaseState::OnEnd();
}

std::function<void()> MachineState::WhileVisiting(std::function<void()> fn) {
    return [this, visit = _visit, fn = std::move(fn), alive = lifetime()] {
        // The lifetime is tested first because the members may be read only while this object
        // exists. The number catches what IsCurrentType cannot: a callback made in visit 3 is
        // dropped in visit 5, though the same state is current again.
        if (alive.ended() || visit != _visit || !IsCurrentType()) return;
        if (fn) fn();
    };
}

float MachineState::PlaceAtStart(const BaseGimmick& gimmick) {
    engine::Transform& t = transform();
    const engine::Vec3 start =
        gimmick.StartTransform ? gimmick.StartTransform->position() : gimmick.transform().position();
    t.setPosition({start.x, t.position().y, start.z});
    return start.z;
}

void MachineState::Face(engine::Vec2 dir) {
    transform().setEulerAngles({0.0f, dir.y >= 0.0f ? 0.0f : 180.0f, 0.0f});
}

void MachineState::Walk(engine::Vec2 dir, float speed) {
    const float step = speed * static_cast<float>(engine::Time::dt());
    // Only the sign of dir.y counts, not its size: at speed 5 and a 0.02 s frame the step is 0.1
    // either way, and zero goes forward.
    const engine::Vec3 delta{0.0f, 0.0f, dir.y >= 0.0f ? step : -step};
    if (_controller && _controller->enabled())
        _controller->move(delta);
    else
        transform().setPosition(transform().position() + delta);
    Face(dir);
}

void MachineState::AnimateWalk(engine::Vec2 dir) {
    if (!_animator) return;
    if (NoInput(dir)) {
        _animator->Play(AnimatorStateName::Idle);
    } else if (_model->IsSpeedUp()) {
        _animator->Play(AnimatorStateName::Push);
        _animator->Play(AnimatorStateName::Skate);
    } else {
        _animator->Play(AnimatorStateName::Run);
    }
}

void MachineState::AnimatePanic(float panicSpeed) {
    if (!_animator) return;
    _animator->Play(AnimatorStateName::Panic);
    _animator->SetFloat(AnimatorParameterName::PanicSpeed, panicSpeed);
}

// The subscription lasts as long as this object, not the visit, so it belongs in Init; subscribing
// on each entry would run the handler several times per contact.
void MachineState::SubscribeContacts(std::function<void(const engine::Contact&)> handler) {
    if (!_controller) return;
    _controller->onTriggerEnter()
        .subscribe([this, handler = std::move(handler)](const engine::Contact& c) {
            if (IsCurrentType()) handler(c);
        })
        .addTo(*this);
}

void MachineState::LeaveAtEnd(BaseGimmick& gimmick) {
    if (gimmick.EndWall) gimmick.EndWall->setActive(true);
    if (gimmick.AfterGimmick)
        EnterAfterGimmick();
    else
        EnterNextField();
}

engine::tw::Sequence MachineState::JumpTo(engine::Vec3 to, float seconds, std::function<void()> landed) {
    engine::Transform& t = transform();
    auto jump = engine::tw::jump(t, to, 1.0f, 1, seconds).ease(engine::tw::Ease::Linear);
    // Tied to the jump, not the sequence: with a jump of 0.1 s it runs while the 0.2 s rotation is
    // still going. The caller keeps the returned sequence if it must be able to kill the motion
    // early.
    if (landed) jump.onComplete(std::move(landed));
    auto sequence = engine::tw::sequence();
    sequence.append(engine::tw::rotate(t, {0.0f, 0.0f, 0.0f}, 0.2).ease(engine::tw::Ease::Linear))
        .join(jump)
        .bindTo(lifetime())
        .play();
    return sequence;
}

void MachineState::Unplug() {
    if (_view) _view->OutPlug();
    IsSetPlug = false;
}
