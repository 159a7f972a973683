/*
 * Runs the slope ride as one coroutine of timed legs. OnStart opens a visit and starts Ride, or
 * enters the next field at once when there is no slope. A leg starts a linear move, and Ride waits
 * the same time separately, so the timing holds even when a waypoint is missing. The final jump
 * goes to JumpToNextField.
 */
#include "game/race/transfer/SlopeJumpState.h"

#include "engine/core/GameObject.h"
#include "engine/task/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tw.h"
#include "game/base/constants/ParamKey.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/common/RaceParam.h"
#include "game/race/state/AnimatorStateName.h"

using game::race::RaceParam;

void SlopeJumpState::Init(const StateArguments& arguments, CharacterStateType type) {
    TransferState::Init(arguments, type);
    _slopeJumpPower = RaceParam::Get(ParamKey::slope_jump_power);
    _slopeJumpDuration = RaceParam::Get(ParamKey::slope_jump_duration);
}

void SlopeJumpState::OnStart() {
    const int visit = BeginVisit();
    _slopeJump = _model->CurrentSlopeJump;
    if (!_slopeJump) {
        EnterNextField();
        return;
    }
    startRoutine(Ride(engine::ref(*this), visit));
}

// Static with a ref to the state, so that it can notice after a wait that the state is gone. The
// transform reference t may be used only after that check.
engine::Task<void> SlopeJumpState::Ride(engine::Ref<SlopeJumpState> self, int visit) {
    namespace tw = engine::tw;
    engine::Transform& t = self->transform();
    auto slope = self->_slopeJump;
    auto leg = [&](const engine::Ref<engine::Transform>& way, double seconds) {
        if (way) tw::move(t, way->position(), seconds).ease(tw::Ease::Linear).bindTo(self->VisitLifetime());
    };
    if (self->_animator) self->_animator->Play(AnimatorStateName::Run);
    const engine::Vec3 p = t.position();
    // Only the height snaps to the slope's top; the leg below covers x and z.
    if (slope->JumpStartTrn) t.setPosition({p.x, slope->JumpStartTrn->position().y, p.z});
    leg(slope->JumpStartTrn, 0.8);
    co_await engine::task::delay(0.8);
    if (!self || !slope || !self->InVisit(visit)) co_return;

    if (self->_animator) self->_animator->Play(AnimatorStateName::Sloop);
    // At a speed of 5 the slide takes 2 s and the ramp 0.4 s. The speed must be above 0 for the
    // wait to be finite.
    const double slide = 10.0 / self->_model->GetMovingSpeedAtGimmick(ParamKey::slope_jump_slope_speed);
    leg(slope->MiddleTrn, slide);
    co_await engine::task::delay(slide);
    if (!self || !slope || !self->InVisit(visit)) co_return;

    leg(slope->EndTrn, slide / 5.0);
    if (self->_animator) self->_animator->CrossFade(AnimatorStateName::SkiJump2, 0.3f);
    co_await engine::task::delay(slide / 5.0);
    if (!self || !self->InVisit(visit)) co_return;

    if (auto q = self->NextFieldPoint(p.x, 1.0f))
        self->JumpToNextField(tw::sequence().append(
            tw::jump(t, *q, self->_slopeJumpPower, 1, self->_slopeJumpDuration).ease(tw::Ease::Linear)));
    else
        self->EnterNextField();
}
