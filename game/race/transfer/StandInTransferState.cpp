/*
 * Carries the runner to the next field in a single tweened jump and enters that field when the
 * jump ends. Without a stage or a next field it calls EnterNextField at once, with no jump. A
 * subclass changes the length of the ride through RideSeconds.
 */
#include "game/race/transfer/StandInTransferState.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tw.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/StageManager.h"
#include "game/race/state/AnimatorStateName.h"

void StandInTransferState::OnStart() {
    auto stage = StageManager::I();
    const int next = _model->FieldLevel.value() + 1;
    if (!stage || next >= static_cast<int>(stage->FieldList.size()) ||
        !stage->FieldList[static_cast<size_t>(next)]) {
        EnterNextField();
        return;
    }
    const engine::Vec3 field = stage->FieldList[static_cast<size_t>(next)]->transform().position();
    engine::Transform& t = transform();
    const engine::Vec3 to{t.position().x, field.y, field.z + 1.0f};
    if (_animator) _animator->Play(AnimatorStateName::Jump);
    auto self = engine::ref(*this);
    CompleteSequence = engine::tw::sequence();
    CompleteSequence.append(engine::tw::jump(t, to, 3.0f, 1, RideSeconds()).ease(engine::tw::Ease::Linear))
        .appendCallback([self] {
            // The runner may have left this state while the jump was still playing, and must then
            // not be sent on to the next field.
            if (self && self->IsCurrentType()) self->EnterNextField();
        })
        .bindTo(lifetime())
        .play();
}
