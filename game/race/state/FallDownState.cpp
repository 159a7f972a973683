/*
 * Runs a fall as one timed routine: scatter the blocks, switch the controller off, play the fall,
 * push the runner back and return to Normal. The _falling flag tells OnEnd whether that routine
 * finished or was interrupted, and EndFall does the clean-up for both.
 */
#include "game/race/state/FallDownState.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/task/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/framework/audio/QFAudioManager.h"
#include "game/race/block/BlockManager.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/stage/Field.h"
#include "game/race/state/AnimatorStateName.h"
#include "game/race/view/CharacterView.h"

void FallDownState::OnStart() {
    if (_model->IsPlayer)
        if (auto audio = QFAudioManager::I()) {
            audio->StopSE();
            audio->PlaySE("hit", false);
        }
    if (auto blocks = BlockManager::I())
        blocks->CreateDropBlock(_model->BlockCount.value(), transform().position());
    _falling = true;
    _routine = startRoutine(FallRoutine());
}

engine::Task<void> FallDownState::FallRoutine() {
    const double start = engine::Time::time();
    if (_controller) _controller->setEnabled(false);
    if (_view) _view->ResetSkinScale();
    _model->ResetBlockCount();
    co_await engine::task::delay(0.1);
    if (_animator) _animator->Play(AnimatorStateName::FallDown);
    co_await engine::task::delay(0.1);
    if (_animator) _animator->Play(AnimatorStateName::FallDown);
    engine::Transform& t = transform();
    // Facing +z at z = 10 the target is z = 8; if the field's MinZ is 9, it becomes 9.
    engine::Vec3 to = t.position() - 2.0f * t.forward();
    if (auto field = _model->CurrentField) {
        to.x = std::clamp(to.x, field->MinX, field->MaxX);
        to.z = std::clamp(to.z, field->MinZ, field->MaxZ);
    }
    _knockBack = engine::tw::move(t, to, 0.5);
    // Measured from the start, so late frames in the two delays do not lengthen the fall. The push
    // starts at about 0.2 s and takes 0.5 s, leaving about 0.3 s of rest.
    auto back = engine::task::waitUntil([start] { return engine::Time::time() - start >= 1.0 - 1e-6; });
    co_await std::move(back);
    // Comes before SetState so that OnEnd finds _falling false and does not cancel the routine it
    // is called from.
    EndFall();
    _model->SetState(CharacterStateType::Normal);
}

void FallDownState::EndFall() {
    if (!_falling) return;
    _falling = false;
    _knockBack.kill();
    if (_controller) _controller->setEnabled(true);
}

void FallDownState::OnEnd() {
    BaseState::OnEnd();
    // Taken over before the fall's own end (a warp): leave the runner as the end would.
    if (_falling) {
        _routine.cancel();
        EndFall();
    }
}
