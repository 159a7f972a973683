/*
 * Plays the trampoline ride as a chain of tween sequences inside one coroutine. Ride waits for
 * each sequence to finish, then checks that the state and its visit still hold before starting the
 * next. The variable from names the pad the runner stands on, so each jump stretches the spring
 * being left and squeezes the one ahead. The last flip goes to JumpToNextField.
 */
#include "game/race/transfer/TrampolineState.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tw.h"
#include "game/base/constants/ParamKey.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/common/RaceParam.h"
#include "game/race/state/AnimatorStateName.h"

namespace tw = engine::tw;

namespace {
// How far below a pad's point the bed lies.
constexpr float kSink = 1.6f;

// Gives an empty tween when the pad or its spring is missing; callers test for that before adding
// it to a sequence.
tw::Tween Spring(const engine::Ref<TrampolineBase>& pad, float y) {
    auto spring = pad ? pad->Spring() : engine::Ref<engine::Transform>();
    if (!spring) return {};
    return tw::scaleY(*spring, y, 0.1).ease(tw::Ease::OutSine);
}
}  // namespace

// A jump of 0.6 s squeezes the spring from 0.5 s on, so the 0.1 s squeeze ends with the landing; a
// jump of 0.05 s gives 0.
double TrampolineState::SqueezeAt(double jumpDuration) {
    return std::max(0.0, jumpDuration - 0.1);
}

void TrampolineState::OnStart() {
    const int visit = BeginVisit();
    _jumper = _model->CurrentTrampoline;
    _JumpDuration = game::race::RaceParam::Get(ParamKey::trampoline_jump_duration);
    if (!_jumper) {
        EnterNextField();
        return;
    }
    startRoutine(Ride(engine::ref(*this), visit));
}

engine::Task<void> TrampolineState::Ride(engine::Ref<TrampolineState> self, int visit) {
    engine::Transform& t = self->transform();
    auto jumper = self->_jumper;
    const double J = self->_JumpDuration;
    const auto lifetime = self->VisitLifetime();
    auto from = jumper->StartPoint();

    t.setLocalRotation(engine::kQuatIdentity);
    const float y0 = t.position().y;
    auto onto = tw::sequence();
    onto.append(tw::move(t, from ? from->Position() : t.position(), 0.5).ease(tw::Ease::OutSine))
        .append(tw::moveY(t, y0 - kSink, 0.1).ease(tw::Ease::OutSine));
    if (auto s = Spring(from, SPRING_MIN_Y)) onto.join(s);
    onto.bindTo(lifetime).play();
    co_await tw::Sequence(onto);
    if (!self || !jumper || !self->InVisit(visit)) co_return;

    for (const auto& pad : jumper->JumpPoints()) {
        // A missing pad is skipped without changing from, so the next hop still stretches the
        // spring under the runner.
        if (!pad) continue;
        if (self->_animator) self->_animator->Play(AnimatorStateName::Jump);
        // A pad point at y 3 gives a landing at 1.4, down on the bed.
        const engine::Vec3 at = pad->Position();
        auto hop = tw::sequence();
        hop.append(tw::jump(t, {at.x, at.y - kSink, at.z}, JUMP_POWER, 1, J).ease(tw::Ease::Linear));
        if (auto s = Spring(from, SPRING_MAX_Y)) hop.join(s);
        if (auto s = Spring(pad, SPRING_MIN_Y)) hop.insert(SqueezeAt(J), s);
        hop.onComplete([self] {
               if (self && self->_animator) self->_animator->Play(AnimatorStateName::Landing);
           })
            .bindTo(lifetime)
            .play();
        co_await tw::Sequence(hop);
        if (!self || !self->InVisit(visit)) co_return;
        from = pad;
    }

    if (self->_animator) self->_animator->Play(AnimatorStateName::Jump);
    auto q = self->NextFieldPoint(t.position().x, 2.0f);
    if (!q) {
        self->EnterNextField();
        co_return;
    }
    auto flip = tw::sequence();
    // WholeAngle makes the flip turn through the full 350 degrees rather than the short 10 the
    // other way.
    flip.append(tw::jump(t, *q, JUMP_POWER, 1, J).ease(tw::Ease::Linear))
        .join(tw::rotate(t, {350.0f, 0.0f, 0.0f}, J, tw::RotateMode::WholeAngle));
    if (auto s = Spring(from, SPRING_MAX_Y)) flip.join(s);
    // Clears the 10 degrees left of the full turn. It is appended before JumpToNextField adds its
    // own callback, so the runner is upright when it enters the next field.
    flip.ease(tw::Ease::OutSine).appendCallback([self] {
        if (self) self->transform().setLocalRotation(engine::kQuatIdentity);
    });
    self->JumpToNextField(flip);
}
