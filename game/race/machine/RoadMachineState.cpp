/*
 * Walks a runner up to a road-building machine, plugs it in and lets go when its blocks run out or
 * the machine completes. Each frame OnUpdate animates, moves, and then holds an empty runner at
 * the end of the road; inside Move, CheckPosition chooses between plugging in, taking blocks and
 * letting go. The machine drives itself, so the state reads its local z and does not set a speed.
 * Since a step can end the state, later ones ask IsCurrentType first.
 */
#include "game/race/machine/RoadMachineState.h"

#include "engine/core/GameObject.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/common/RaceParam.h"
#include "game/race/gimmick/ConsumeCount.h"
#include "game/race/machine/RoadMachineGimmick.h"
#include "game/race/state/AnimatorStateName.h"
#include "game/race/state/InGameTagName.h"
#include "game/race/steering/NPCCaller.h"
#include "game/race/view/CharacterView.h"

using game::race::RaceParam;

void RoadMachineState::Init(const StateArguments& arguments, CharacterStateType type) {
    BaseState::Init(arguments, type);
    _moveSpeedParam = RaceParam::Positive(MoveSpeedKey());
    _consumeDistanceParam = RaceParam::Positive(ConsumeDistanceKey());
    SubscribeContacts([this](const engine::Contact& c) {
        if (c.otherCompareTag(InGameTagName::End) && _gimmick) LeaveAtEnd(*_gimmick);
    });
}

float RoadMachineState::moveSpeed() const {
    return _model->AdjustMovingSpeed(_moveSpeedParam);
}

void RoadMachineState::OnStart() {
    BeginVisit();
    _gimmick = CurrentMachine();
    if (!_gimmick) {
        EnterNextField();
        return;
    }
    _gimmickStartPosZ = PlaceAtStart(*_gimmick);
    _maxConsumeCount = game::race::MaxConsumeCount(_gimmick->Depth, _consumeDistanceParam);
    auto end = _gimmick->MachineryEndTransform();
    const float travel = end ? end->localPosition().z : 0.0f;
    // The parameter decides how many blocks the machine costs, and the end point's z how far apart
    // they are taken: 8 blocks over a travel of 20 give one per 2.5.
    _consumeDistance = _maxConsumeCount > 0 ? travel / static_cast<float>(_maxConsumeCount) : 0.0f;
    _gimmick->CompleteAction = WhileVisiting([this] { CompleteAction(); });
    IsStopMove = false;
    // The machine keeps its position between visits, and so does its count; another machine of
    // the same kind starts from nothing.
    if (_countedGimmick != _gimmick) {
        _countedGimmick = _gimmick;
        _consumeCount = 0;
    }
}

void RoadMachineState::OnUpdate(engine::Vec2 dir) {
    if (!_gimmick) return;
    Animate(dir);
    Move(dir);
    // Move can have handed the runner to Normal through CheckReturn, and the clamp must not touch
    // a runner that now belongs to another state.
    if (IsCurrentType()) ClampPosition();
}

void RoadMachineState::Animate(engine::Vec2 dir) {
    if (IsSetPlug) {
        AnimatePanic(2.0f);
        return;
    }
    if (IsStopMove) return;
    AnimateWalk(dir);
}

void RoadMachineState::Move(engine::Vec2 dir) {
    if (!IsStopMove) {
        if (NoInput(dir)) return;
        Walk(dir, moveSpeed());
    }
    if (!_gimmick->IsComplete) CheckPosition();
    if (IsCurrentType()) CheckReturn();
}

void RoadMachineState::ClampPosition() {
    // A runner with blocks is left alone because it has to get past MaxPosZ: that is what makes
    // CheckPosition plug it in.
    if (_model->BlockCount.value() > 0 || _gimmick->IsComplete) return;
    engine::Transform& t = transform();
    engine::Vec3 p = t.position();
    if (p.z < _gimmick->MaxPosZ) return;
    p.z = _gimmick->MaxPosZ;
    t.setPosition(p);
}

void RoadMachineState::CheckPosition() {
    RoadMachineGimmick& g = *_gimmick;
    if (_model->BlockCount.value() > 0) {
        if (transform().position().z <= g.MaxPosZ && !IsSetPlug) return;
        if (!IsSetPlug) {
            // The drive starts from the view's callback, yet the flags go up at once, so that the
            // next frame does not plug the head in a second time.
            if (_view)
                _view->SetPlug(g.PlugSetTransform, WhileVisiting([this] { _gimmick->MoveMachinery(); }));
            IsSetPlug = IsStopMove = true;
        }
        if (g.MachineryLocalZ() >= g.MachineryMoveCenterPosZ && !g.ShouldPassedThroughCenter &&
            _model->IsPlayer) {
            if (_npcCaller) _npcCaller->TryCall();
            g.PassThroughCenter();
        }
        // The road and MaxPosZ follow the machine before a block is taken, so that if it is the
        // last one, the limit for the empty runner already lies at the machine.
        g.UpdateRoadLength();
        Consume();
        return;
    }
    // An empty runner that is not plugged in has nothing to undo. A plugged one gets here once its
    // last block is gone, unless the machine is already complete.
    if (!IsSetPlug) return;
    // Ran dry: the machine waits here and the runner jumps back onto the road.
    Unplug();
    g.StopMachinery();
    JumpBack(WhileVisiting([this] {
        IsStopMove = false;
        if (_animator) _animator->Play(AnimatorStateName::Idle);
    }));
}

void RoadMachineState::Consume() {
    if (_maxConsumeCount <= 0) return;
    // With a step of 2.5 and 3 blocks taken, the fourth goes once the machine's local z reaches
    // 10.
    if (_gimmick->MachineryLocalZ() < _consumeDistance * static_cast<float>(_consumeCount + 1)) return;
    ++_consumeCount;
    // Complete runs CompleteAction, which sets _consumeCount back to 0, so the count is not read
    // again after this line. The final block is still taken below.
    if (_consumeCount >= _maxConsumeCount) _gimmick->Complete();
    _model->DecreaseBlockCount();
}

void RoadMachineState::CheckReturn() {
    // The 0.15 of slack keeps a runner that stands at the entry in this state: with a start z of
    // 10 it returns to Normal only below 9.85.
    if (transform().position().z < _gimmickStartPosZ - 0.15f && !IsSetPlug)
        _model->SetState(CharacterStateType::Normal);
}

void RoadMachineState::JumpBack(std::function<void()> landed) {
    const engine::Vec3 socket =
        _gimmick->PlugSetTransform ? _gimmick->PlugSetTransform->position() : transform().position();
    const engine::Vec3 to{socket.x, _gimmick->transform().position().y, socket.z - 1.0f};
    CompleteSequence = JumpTo(to, 0.2f, std::move(landed));
}

void RoadMachineState::CompleteAction() {
    _consumeCount = 0;
    Unplug();
    // When the full count completes the machine, its drive has not reached its end yet and has to
    // be stopped here.
    _gimmick->StopMachinery();
    if (_animator) _animator->Play(AnimatorStateName::Jump);
    if (_model->IsWarpNpc()) {
        IsStopMove = false;
        return;
    }
    JumpBack(WhileVisiting([this] {
        IsStopMove = false;
        AfterJumpOff();
    }));
}

void RoadMachineState::AfterJumpOff() {
    _gimmick->HideMachinery();
}

void RoadMachineState::ForgetCompleteAction() {
    if (_gimmick) _gimmick->CompleteAction = nullptr;
}

void RoadMachineState::StopMachine() {
    if (_gimmick) _gimmick->StopMachinery();
}
