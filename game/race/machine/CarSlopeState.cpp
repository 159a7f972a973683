/*
 * Turns a contact with the start trigger into a timed climb: the blocks held once the runner is
 * seated decide whether the car is left to reach the top or is told to stop after some seconds.
 * From then on the car moves by itself, while this state drains blocks on timers and waits for the
 * completion or the stumble callback. IsStopMove holds the runner from contact until release,
 * IsSetPlug only while the head is in the socket. The timers, the jumps and the callbacks given to
 * the car go through WhileVisiting, so they do nothing once the state is left.
 */
#include "game/race/machine/CarSlopeState.h"

#include <algorithm>

#include "engine/rx/Timers.h"
#include "game/base/constants/ParamKey.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/common/RaceParam.h"
#include "game/race/state/AnimatorStateName.h"
#include "game/race/state/InGameTagName.h"
#include "game/race/steering/NPCCaller.h"
#include "game/race/view/CharacterView.h"

using game::race::RaceParam;

void CarSlopeState::Init(const StateArguments& arguments, CharacterStateType type) {
    BaseState::Init(arguments, type);
    _clearCountS = RaceParam::PositiveInt(ParamKey::car_gimmick_clear_count_s);
    _clearCountM = RaceParam::PositiveInt(ParamKey::car_gimmick_clear_count_m);
    _clearCountL = RaceParam::PositiveInt(ParamKey::car_gimmick_clear_count_l);
    _clearDurationS = RaceParam::Positive(ParamKey::car_gimmick_clear_duration_s);
    _clearDurationM = RaceParam::Positive(ParamKey::car_gimmick_clear_duration_m);
    _clearDurationL = RaceParam::Positive(ParamKey::car_gimmick_clear_duration_l);
    // Zero is a valid setting for these two, so only negative values are raised: -0.5 becomes 0.
    _aftorSlopeDuration = std::max(0.0f, RaceParam::Get(ParamKey::car_gimmick_aftor_slope_duration));
    _aftorJumpDuration = std::max(0.0f, RaceParam::Get(ParamKey::car_gimmick_aftor_jump_duration));
    SubscribeContacts([this](const engine::Contact& c) {
        // IsStopMove rises at contact but IsSetPlug only once seated, so testing both ignores a
        // second contact while the head is still going in.
        if (c.otherCompareTag(InGameTagName::Start) && !IsSetPlug && !IsStopMove) OnStartContact();
    });
}

void CarSlopeState::OnStart() {
    BeginVisit();
    _gimmick = _model->CurrentCarSlopeGimmick;
    if (!_gimmick) {
        EnterNextField();
        return;
    }
    _gimmickStartPosZ = PlaceAtStart(*_gimmick);
    // This is the slot that the car's Complete() runs; Climb hands the same action to MoveStart
    // separately, for a climb that gets over the edge.
    _gimmick->CompleteAction = WhileVisiting([this] { CompleteAction(); });
    IsStopMove = false;
}

void CarSlopeState::OnEnd() {
    _timers.clear();
    // WhileVisiting would silence the jump's callback but not its motion, which would go on moving
    // the runner under the next state.
    if (_stumbleSequence.isActive()) _stumbleSequence.kill();
    MachineState::OnEnd();
}

void CarSlopeState::ForgetCompleteAction() {
    if (_gimmick) _gimmick->CompleteAction = nullptr;
}

void CarSlopeState::OnStartContact() {
    if (!_gimmick) return;
    if (_model->BlockCount.value() == 0) {
        _model->SetState(CharacterStateType::Normal);
        return;
    }
    int count = _clearCountS;
    float duration = _clearDurationS;
    if (_gimmick->GimmickSize == GimmickSizeType::L) {
        count = _clearCountL;
        duration = _clearDurationL;
    } else if (_gimmick->GimmickSize == GimmickSizeType::M) {
        count = _clearCountM;
        duration = _clearDurationM;
    }
    // Size and duration are fixed here, but the block count is read again in Climb, because
    // seating may finish later than this call.
    auto seated = WhileVisiting([this, count, duration] { Climb(count, duration); });
    IsStopMove = true;
    if (_view)
        _view->SetPlug(_gimmick->PlugSetTransform, std::move(seated));
    else
        seated();
}

// Example with a clear count of 6 over 3 s: perBlock is 0.5 s. With 4 blocks they go at 0, 0.5,
// 1.0 and 1.5 s, and the stop comes at 2.0 s, one step after the last block. With 9 blocks six are
// taken, the last at 2.5 s, and no stop is scheduled. clearCount must not be zero, as it divides
// the duration.
void CarSlopeState::Climb(int clearCount, float clearDuration) {
    IsSetPlug = true;
    const int n = _model->BlockCount.value();
    _gimmick->MoveStart(n, clearCount, clearDuration, _aftorSlopeDuration,
                        WhileVisiting([this] { CompleteAction(); }));
    const double perBlock = static_cast<double>(clearDuration) / clearCount;
    if (n < clearCount)
        After(n * perBlock, [this, clearDuration] {
            _gimmick->MoveStop(clearDuration, WhileVisiting([this] { StumbleAction(); }));
        });
    const int taken = std::min(n, clearCount);
    // The first block goes without a timer; the test matters when no blocks are left by the time
    // the runner is seated.
    if (taken > 0) Consume();
    for (int i = 1; i < taken; ++i) After(i * perBlock, [this] { Consume(); });
}

void CarSlopeState::After(double seconds, std::function<void()> fn) {
    auto guarded = WhileVisiting([this, fn = std::move(fn)] {
        // Tested when the timer fires, not when it is made, so a forced clear in between cancels
        // the remaining blocks and the stop.
        if (_gimmick && !_gimmick->IsComplete) fn();
    });
    engine::rx::timer(seconds).subscribe([guarded](int64_t) { guarded(); }).addTo(_timers);
}

void CarSlopeState::Consume() {
    _model->DecreaseBlockCount();
}

void CarSlopeState::OnUpdate(engine::Vec2 dir) {
    if (!_gimmick) return;
    Animate();
    Move(dir);
}

void CarSlopeState::Animate() {
    if (IsSetPlug) AnimatePanic(2.0f);
}

void CarSlopeState::Move(engine::Vec2 dir) {
    if (!IsStopMove) {
        if (NoInput(dir)) return;
        Face(dir);
    }
    if (IsSetPlug && !_gimmick->IsComplete) CheckPosition();
}

void CarSlopeState::CheckPosition() {
    // distanceTravelled is path time, so 0.5 is halfway along the path. The
    // ShouldPassedThroughCenter test comes before the NPC call, so a climb already marked as past
    // the centre makes no further call.
    if (_gimmick->distanceTravelled < 0.5f || _gimmick->ShouldPassedThroughCenter || !_model->IsPlayer)
        return;
    if (_npcCaller) _npcCaller->TryCall();
    _gimmick->PassThroughCenter();
}

void CarSlopeState::CompleteAction() {
    Unplug();
    if (_animator) _animator->Play(AnimatorStateName::Jump);
    // A warping NPC only gets its movement back; it neither jumps to the exit nor enters the next
    // field from here.
    if (_model->IsWarpNpc()) {
        IsStopMove = false;
        return;
    }
    if (!IsCurrentType() || !_gimmick) return;
    // Without an EndTransform the runner jumps on the spot, so the landing callback still runs and
    // the next field is still entered.
    const engine::Vec3 landing =
        _gimmick->EndTransform ? _gimmick->EndTransform->position() : transform().position();
    CompleteSequence = JumpTo(landing, _aftorJumpDuration, WhileVisiting([this] {
                                  IsStopMove = false;
                                  EnterNextField();
                              }));
}

void CarSlopeState::StumbleAction() {
    Unplug();
    if (_animator) _animator->Play(AnimatorStateName::Stumble);
    const engine::Vec3 to = _gimmick && _gimmick->StumbleTransform ? _gimmick->StumbleTransform->position()
                                                                   : transform().position();
    // Movement stays blocked through the 0.2 s jump and the 1.5 s wait, about 1.7 s in all. The
    // wait starts on landing and belongs to _timers, so leaving the state at either stage drops
    // the return to Normal.
    _stumbleSequence = JumpTo(to, 0.2f, WhileVisiting([this] {
                                  engine::rx::timer(1.5)
                                      .subscribe([back = WhileVisiting([this] {
                                                      IsStopMove = false;
                                                      _model->SetState(CharacterStateType::Normal);
                                                  })](int64_t) { back(); })
                                      .addTo(_timers);
                              }));
}
