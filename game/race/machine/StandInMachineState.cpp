/*
 * Carries a runner through one lane machine, from the machine's start to its end. OnStart takes
 * the machine from the subclass's CurrentMachine and caches its start, end, base height and block
 * count; OnUpdate turns input or self-drive into a step along z, and derives height and blocks due
 * from the progress made. The run ends in Finish, or back in Normal when the runner leaves by the
 * start or fails the car slope. A machine that is null at the start sends the runner straight to
 * the next field.
 */
#include "game/race/machine/StandInMachineState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/base/constants/ParamKey.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/common/RaceParam.h"
#include "game/race/gimmick/BaseAfterGimmick.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/machine/MachineNeeds.h"
#include "game/race/state/AnimatorStateName.h"
#include "game/race/steering/NPCCaller.h"

using game::race::RaceParam;

namespace {
bool DrivesItself(GimmickType t) {
    return t == GimmickType::Elevator || t == GimmickType::Ship;
}
bool StopsWithoutBlocks(GimmickType t) {
    return t == GimmickType::Drill || t == GimmickType::Mowing || t == GimmickType::Motorcycle;
}
}  // namespace

void StandInMachineState::OnStart() {
    _gimmick = CurrentMachine();
    if (!_gimmick) {
        EnterNextField();
        return;
    }
    engine::Transform& t = transform();
    const engine::Vec3 start =
        _gimmick->StartTransform ? _gimmick->StartTransform->position() : _gimmick->transform().position();
    // Only x and z come from the machine; the runner keeps its own y until the first step in
    // OnUpdate sets it from _startY.
    t.setPosition({start.x, t.position().y, start.z});
    t.setRotation(engine::kQuatIdentity);
    _startZ = start.z;
    _startY = _gimmick->transform().position().y;
    _endZ = _gimmick->transform().position().z + _gimmick->Depth;
    _maxConsume = game::race::BlocksTaken(*_gimmick);
    _consumed = 0;
    _climbing = false;
    IsStopMove = false;
    // The car slope is decided here, before any movement. With 10 blocks to take, a runner
    // carrying 0 returns to Normal, one carrying 4 stumbles, and one carrying 10 climbs.
    if (_gimmick->GimmickType != GimmickType::CarSlope) return;
    const int n = _model->BlockCount.value();
    if (n == 0) {
        _model->SetState(CharacterStateType::Normal);
        return;
    }
    if (n < _maxConsume) {
        Stumble();
        return;
    }
    _climbing = true;
}

// Takes the blocks, then puts the runner 2 units before the start at base height. The position is
// set before the state change so that Normal begins from there.
void StandInMachineState::Stumble() {
    _model->ResetBlockCount();
    engine::Transform& t = transform();
    t.setPosition({t.position().x, _startY, _startZ - 2.0f});
    _model->SetState(CharacterStateType::Normal);
}

void StandInMachineState::OnUpdate(engine::Vec2 dir) {
    if (!_gimmick) return;
    const GimmickType kind = _gimmick->GimmickType;
    const float dt = static_cast<float>(engine::Time::dt());
    engine::Transform& t = transform();
    engine::Vec3 p = t.position();
    // The lower bound keeps the progress division valid for a machine without depth.
    const float length = std::max(_endZ - _startZ, 1e-3f);

    float step = 0.0f;
    if (DrivesItself(kind) || _climbing) {
        float speed = _model->GetMovingSpeedAtGimmick(game::race::KeysOf(kind).moveSpeed);
        if (kind == GimmickType::Elevator || kind == GimmickType::Ship) {
            const bool elevator = kind == GimmickType::Elevator;
            const float lo = RaceParam::Positive(elevator ? ParamKey::elevator_gimmick_min_move_speed
                                                          : ParamKey::ship_gimmick_min_move_speed);
            const float hi = RaceParam::Positive(elevator ? ParamKey::elevator_gimmick_max_move_speed
                                                          : ParamKey::ship_gimmick_max_move_speed);
            const float rate = RaceParam::Get(elevator ? ParamKey::elevator_gimmick_speed_rate
                                                       : ParamKey::ship_gimmick_speed_rate);
            // The carried blocks replace the walking speed for these two kinds. With a minimum of
            // 3, a rate of 0.1 and a maximum of 8, 20 blocks give 5, while 60 would give 9 and are
            // held to 8.
            speed = std::min(hi, lo + rate * static_cast<float>(_model->BlockCount.value()));
        }
        step = speed * dt;
    } else if (!NoInput(dir)) {
        const float speed = _model->GetMovingSpeedAtGimmick(game::race::KeysOf(kind).moveSpeed);
        // Purely sideways input has a y of 0 and counts as forward.
        const bool forward = dir.y >= 0.0f;
        // Holds the runner only while blocks are still owed; once all are taken it can go on
        // empty-handed. Backward input is not held, so a runner out of blocks can still walk out.
        const bool held =
            forward && StopsWithoutBlocks(kind) && _model->BlockCount.value() == 0 && _consumed < _maxConsume;
        if (!held) step = (forward ? 1.0f : -1.0f) * speed * dt;
    }
    if (_animator) _animator->Play(step == 0.0f ? AnimatorStateName::Idle : AnimatorStateName::Push);
    if (step == 0.0f) return;

    // Only the end is clamped here. z may fall below the start, which is how the walk-out test
    // below can be met.
    p.z = std::min(p.z + step, _endZ);
    const float progress = std::clamp((p.z - _startZ) / length, 0.0f, 1.0f);
    // Height follows progress in a straight line: a machine of height 4 has lifted the runner by 1
    // at a quarter of the way.
    p.y = _startY + _gimmick->Height * progress;
    t.setPosition(p);
    if (p.z < _startZ - 0.15f) {
        _model->SetState(CharacterStateType::Normal);
        return;
    }
    // Blocks are due in even shares of the way: with 10 to take, progress 0.35 makes 3 due. The
    // small addition keeps a product just under a whole number from being rounded down to the one
    // below. _consumed does not fall when the runner walks back, so the same stretch is not
    // charged twice.
    const int due = static_cast<int>(std::floor(progress * static_cast<float>(_maxConsume) + 1e-4f));
    if (_consumed < std::min(due, _maxConsume) &&
        (_model->BlockCount.value() > 0 || !StopsWithoutBlocks(kind))) {
        ++_consumed;
        _model->DecreaseBlockCount();
    }
    if (_model->IsPlayer && progress >= 0.5f && !_gimmick->ShouldPassedThroughCenter) {
        if (_npcCaller) _npcCaller->TryCall();
        _gimmick->PassThroughCenter();
        // The calls above may have moved the runner to another state; going on to Finish would
        // then override that state.
        if (!IsCurrentType()) return;
    }
    if (progress >= 1.0f) Finish();
}

void StandInMachineState::Finish() {
    _gimmick->IsComplete = true;
    if (_gimmick->EndTransform) _gimmick->EndTransform->gameObject().setActive(true);
    if (_gimmick->EndWall) _gimmick->EndWall->setActive(true);
    engine::Transform& t = transform();
    // The runner is set at full height and 0.6 past the end before the next state is entered, so
    // that state starts from the exit.
    t.setPosition({t.position().x, _startY + _gimmick->Height, _endZ + 0.6f});
    if (_gimmick->AfterGimmick)
        EnterAfterGimmick();
    else
        EnterNextField();
}
