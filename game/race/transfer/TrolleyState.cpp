/*
 * Runs the trolley ride as one coroutine: each leg starts its tweens, then waits for the same
 * duration instead of awaiting them. Steps that move the runner along are guarded by the visit
 * number, but the waits are not, so an interrupted ride still reaches the end, where the tilt is
 * undone and the cart removed.
 */
#include "game/race/transfer/TrolleyState.h"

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

void TrolleyState::Init(const StateArguments& arguments, CharacterStateType type) {
    TransferState::Init(arguments, type);
    _firstDuration = _model->GetMovingTime(ParamKey::trolley_first_duration);
    _middleDuration = _model->GetMovingTime(ParamKey::trolley_middle_duration);
    _lastDuration = _model->GetMovingTime(ParamKey::trolley_last_duration);
    _jumpDuration = RaceParam::Get(ParamKey::trolley_jump_duration);
    _jumpPower = RaceParam::Get(ParamKey::trolley_jump_power);
}

void TrolleyState::OnStart() {
    const int visit = BeginVisit();
    _trolley = _model->CurrentTrolley;
    // Without a trolley the runner goes straight on to the next field rather than staying in this
    // state.
    if (!_trolley) {
        EnterNextField();
        return;
    }
    _trolleyTrn = _trolley->TrolleyTrn;
    startRoutine(Ride(engine::ref(*this), visit));
}

// Static, holding a Ref, because the state may be gone when a wait ends. `t` refers into that
// object, so `self` has to be tested after a wait before either is used.
engine::Task<void> TrolleyState::Ride(engine::Ref<TrolleyState> self, int visit) {
    namespace tw = engine::tw;
    engine::Transform& t = self->transform();
    auto cart = self->_trolleyTrn;
    // A missing way point starts no move, yet its leg's wait still passes. Binding to the visit
    // stops the tween from pulling a runner that has left the ride.
    auto ride = [&](engine::Transform* way, double seconds) {
        if (way) tw::move(t, way->position(), seconds).ease(tw::Ease::Linear).bindTo(self->VisitLifetime());
    };
    if (self->_animator) self->_animator->Play("Vault");
    // Copied before the vault moves the runner; its x is the lane position the final jump returns
    // to.
    const engine::Vec3 p = t.position();
    if (cart)
        tw::jump(t, cart->position() + engine::Vec3(0.0f, 0.7f, -0.7f), 3.0f, 1, 0.4)
            .ease(tw::Ease::Linear)
            .bindTo(self->VisitLifetime());
    co_await engine::task::delay(0.4);
    if (!self) co_return;

    const auto& trolley = self->_trolley;
    if (self->InVisit(visit)) {
        // From here the cart hangs on the runner, so the legs only need to move and tilt the
        // runner.
        if (cart) cart->setParent(t.ref(), true);
        if (self->_animator) self->_animator->Play(AnimatorStateName::SkiJump1);
        ride(trolley ? trolley->FirstTrn.get() : nullptr, self->_firstDuration);
        tw::rotate(t, {15.0f, 0.0f, 0.0f}, self->_firstDuration)
            .ease(tw::Ease::Linear)
            .bindTo(self->VisitLifetime());
    }
    // Must match the duration given to the leg's tweens, or the next leg would start before this
    // one has arrived.
    co_await engine::task::delay(self->_firstDuration);
    if (!self) co_return;

    if (self->InVisit(visit)) ride(trolley ? trolley->MiddleTrn.get() : nullptr, self->_middleDuration);
    co_await engine::task::delay(self->_middleDuration);
    if (!self) co_return;

    if (self->InVisit(visit)) {
        ride(trolley ? trolley->EndTrn.get() : nullptr, self->_lastDuration);
        tw::rotate(t, {-20.0f, 0.0f, 0.0f}, self->_lastDuration).bindTo(self->VisitLifetime());
        if (self->_animator) self->_animator->CrossFade(AnimatorStateName::SkiJump2, 0.3f);
    }
    co_await engine::task::delay(self->_lastDuration);
    if (!self) co_return;

    // JumpToNextField enters the field when the jump completes; with no next field to aim at, it
    // is entered at once.
    if (self->InVisit(visit)) {
        if (auto q = self->NextFieldPoint(p.x, 1.0f))
            self->JumpToNextField(tw::sequence().append(
                tw::jump(t, *q, self->_jumpPower, 1, self->_jumpDuration).ease(tw::Ease::Linear)));
        else
            self->EnterNextField();
    }
    // Also for a runner warped out of the ride, which would run on tilted.
    tw::rotate(t, engine::kVec3Zero, self->_jumpDuration / 2.0)
        .ease(tw::Ease::Linear)
        .bindTo(self->lifetime());

    // Only `cart`, a local copy, is used after this wait, so the cart is cleared away even if the
    // state no longer exists.
    co_await engine::task::delay(0.5);
    if (!cart) co_return;
    // Detached first, otherwise the cart would go on following the runner while it drops.
    cart->detach();
    // Relative: a cart at y = 12 sinks to -88 in 4 seconds. The Ref is tested again since the cart
    // may vanish meanwhile.
    tw::move(*cart, {0.0f, -100.0f, 0.0f}, 4.0).relative().onComplete([cart] {
        if (cart) cart->gameObject().setActive(false);
    });
}
