/*
 * Drives a runner through a machine that carries it, leaving what differs per machine to the
 * subclass hooks. Init reads the tuning values and subscribes to contacts; OnStart takes the
 * machine, works out the consumption step and hangs CompleteAction on the machine's slot. From
 * then on the contact handler and OnUpdate share two flags: IsStopMove ends walking, and IsSetPlug
 * lets CheckPosition move the machine and take blocks. CompleteAction unplugs the runner and jumps
 * it to the exit, where the End contact leaves the state.
 */
#include "game/race/machine/RideMachineState.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/common/RaceParam.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/gimmick/ConsumeCount.h"
#include "game/race/state/AnimatorStateName.h"
#include "game/race/state/InGameTagName.h"
#include "game/race/steering/NPCCaller.h"
#include "game/race/view/CharacterView.h"

using game::race::RaceParam;

void RideMachineState::Init(const StateArguments& arguments, CharacterStateType type) {
    BaseState::Init(arguments, type);
    const Keys keys = ParamKeys();
    _moveSpeedParam = RaceParam::Positive(keys.moveSpeed);
    _minMoveSpeed = RaceParam::Positive(keys.minMoveSpeed);
    _maxMoveSpeed = RaceParam::Positive(keys.maxMoveSpeed);
    _moveSpeedRate = RaceParam::Get(keys.speedRate);
    _consumeDistanceParam = RaceParam::Positive(keys.consumeDistance);
    SubscribeContacts([this](const engine::Contact& c) {
        if (!_machine) return;
        if (c.otherCompareTag(InGameTagName::Start)) {
            if (IsSetPlug || IsStopMove) return;
            if (_view) {
                // IsSetPlug waits for the view's callback, while IsStopMove goes up at once below.
                // In between the runner neither walks nor moves the machine, and a second Start
                // contact is ignored.
                _view->SetPlug(_machine->PlugSetTransform, WhileVisiting([this] {
                                   IsSetPlug = true;
                                   OnSeated();
                               }));
            } else {
                IsSetPlug = true;
                OnSeated();
            }
            IsStopMove = true;
        } else if (c.otherCompareTag(InGameTagName::End)) {
            LeaveAtEnd(*_machine);
        }
    });
}

float RideMachineState::moveSpeed() const {
    return _model->AdjustMovingSpeed(_moveSpeedParam);
}

void RideMachineState::OnStart() {
    BeginVisit();
    _machine = TakeMachine();
    if (!_machine) {
        EnterNextField();
        return;
    }
    PlaceAtStart(*_machine);
    MarkStart();
    _maxConsumeCount = game::race::MaxConsumeCount(ConsumeLength(), _consumeDistanceParam);
    // The step is fitted to the real travel instead of being the parameter itself: a travel of 30
    // with a count of 12 takes a block every 2.5. With a count of 0 Consume returns early and the
    // step is not used.
    _consumeDistance = _maxConsumeCount > 0 ? Travel() / static_cast<float>(_maxConsumeCount) : 0.0f;
    if (auto* slot = CompleteActionSlot()) *slot = WhileVisiting([this] { CompleteAction(); });
    IsStopMove = false;
    if (_countedGimmick != _machine) {
        _countedGimmick = _machine;
        _consumeCount = 0;
    }
}

void RideMachineState::OnUpdate(engine::Vec2 dir) {
    if (!_machine) return;
    Animate(dir);
    Move(dir);
}

void RideMachineState::Animate(engine::Vec2 dir) {
    if (IsSetPlug) {
        AnimatePanic(PanicSpeed());
        return;
    }
    if (IsStopMove) return;
    AnimateWalk(dir);
}

void RideMachineState::Move(engine::Vec2 dir) {
    if (!IsStopMove) {
        if (NoInput(dir)) return;
        Walk(dir, moveSpeed());
    }
    if (IsSetPlug && !IsMachineComplete()) CheckPosition();
}

void RideMachineState::CheckPosition() {
    // With a minimum of 2, a rate of 0.1 and 30 blocks this gives 5, which a maximum of 4 cuts to
    // 4. The block count is read afresh each frame, so the speed follows the blocks as Consume
    // takes them.
    float speed = _minMoveSpeed + _moveSpeedRate * static_cast<float>(_model->BlockCount.value());
    speed = std::min(speed, _maxMoveSpeed);
    _moveMachineSpeed = speed;
    ShowSpeed(speed);
    if (PastCenter() && !_machine->ShouldPassedThroughCenter && _model->IsPlayer) {
        if (_npcCaller) _npcCaller->TryCall();
        _machine->PassThroughCenter();
    }
    MoveMachine(speed);
    // The frame that completes the machine takes nothing more: its completion has already ended
    // the count, which would otherwise start over at one block past the last step.
    if (IsCurrentType() && !IsMachineComplete()) Consume();
}

void RideMachineState::Consume() {
    if (_maxConsumeCount <= 0) return;
    // A hair of slack, so that the last step is reached on a platform that stops exactly on it.
    if (Progress() + 1e-4f < _consumeDistance * static_cast<float>(_consumeCount + 1)) return;
    // At most one block goes per frame: with a step of 2.5 and 3 taken, the fourth is due at a
    // progress of 10, and a longer leap is caught up on later frames.
    ++_consumeCount;
    _model->DecreaseBlockCount();
}

void RideMachineState::CompleteAction() {
    _consumeCount = 0;
    Unplug();
    if (_animator) _animator->Play(AnimatorStateName::Jump);
    // A warp NPC gets no jump and may walk again at once; other runners stay stopped until the
    // jump lands.
    if (_model->IsWarpNpc()) {
        IsStopMove = false;
        return;
    }
    const engine::Vec3 to =
        _machine->EndTransform ? _machine->EndTransform->position() : transform().position();
    _completeSequence = JumpTo(to, 0.2f, WhileVisiting([this] { IsStopMove = false; }));
}

void RideMachineState::OnEnd() {
    // The jump is killed before the base class ends the visit, so that it cannot go on moving a
    // runner that is in its next state.
    if (_completeSequence.isActive()) _completeSequence.kill();
    MachineState::OnEnd();
}

void RideMachineState::ForgetCompleteAction() {
    if (auto* slot = CompleteActionSlot()) *slot = nullptr;
}
