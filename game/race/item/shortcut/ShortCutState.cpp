/*
 * Carries a rewarded runner through the portals as one coroutine: doorway, wait for the button,
 * portal, jump to the next field, exit doorway. Each leg is a tween kept in _step, and OnEnd stops
 * both the coroutine and that tween. The item supplies the points, and it is tested again after
 * the waits because it may vanish meanwhile.
 */
#include "game/race/item/shortcut/ShortCutState.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/task/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/item/shortcut/ShortCutGimmick.h"
#include "game/race/item/shortcut/ShortCutItem.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/StageManager.h"
#include "game/race/state/AnimatorStateName.h"

void ShortCutState::OnStart() {
    // The source is a member: destroying the component cancels the walk too.
    _walk = engine::CancelSource();
    engine::task::start(Walk(), _walk.token());
}

void ShortCutState::OnEnd() {
    _walk.cancel();
    // The walk's tween would go on carrying the runner after the state.
    _step.kill();
    BaseState::OnEnd();
}

void ShortCutState::SetRotation(engine::Vec3 target) {
    const engine::Vec3 at = transform().position();
    const engine::Vec3 look{target.x - at.x, 0.0f, target.z - at.z};
    // The height is left out so that the runner stays upright. Closer than about 0.00001 units
    // there is no direction to face, and the old rotation is kept.
    if (look.x * look.x + look.z * look.z < 1e-10f) return;
    transform().setRotation(engine::lookRotation(look, engine::kVec3Up));
}

engine::Task<void> ShortCutState::MoveAnimation(engine::Vec3 target, engine::CancelToken token) {
    (void)token;
    // Time follows from distance to keep the speed constant: 25 units at 10 per second take 2.5
    // seconds.
    const float distance = glm::length(target - transform().position());
    _step.kill();
    _step = engine::tw::move(transform(), target, distance / movingSpeed).ease(engine::tw::Ease::Linear);
    auto walk = _step;
    co_await walk;
}

engine::Task<void> ShortCutState::Walk() {
    // The points are read from the model's item, so nothing starts until it is set.
    auto present = engine::task::waitUntil([this] { return bool(_model->ShortCutItem); });
    co_await std::move(present);
    auto item = _model->ShortCutItem;
    const auto token = _walk.token();

    engine::Ref<ShortCutGimmick> exit;
    if (auto stage = StageManager::I()) {
        // The exit portal stands on the next field: at level 2 it is that of field 3. Without one
        // the walk goes on and just the camera calls are skipped.
        const int next = _model->FieldLevel.value() + 1;
        if (next >= 0 && next < static_cast<int>(stage->FieldList.size()))
            if (const auto& field = stage->FieldList[static_cast<size_t>(next)])
                exit = field->ExitShortCutGimmick;
    }
    if (exit) exit->SetCamera();

    auto run = [this] {
        if (_animator) _animator->Play(AnimatorStateName::Run);
    };
    run();
    SetRotation(item->EntryPosition);
    auto toDoorway = MoveAnimation(item->EntryPosition, token);
    co_await std::move(toDoorway);

    // A vanished item also ends the wait, which could otherwise never finish.
    auto pressed = engine::task::waitUntil([item] { return !item || item->IsPressedButton; });
    co_await std::move(pressed);
    if (!item) co_return;

    run();
    SetRotation(item->EntryPortalPosition);
    auto intoPortal = MoveAnimation(item->EntryPortalPosition, token);
    co_await std::move(intoPortal);

    if (exit) exit->ShowCamera();
    co_await engine::task::delay(0.5);
    if (!item) co_return;

    // The runner is placed here directly, not tweened, half a second after the camera call.
    transform().setPosition(item->ExitPortalPosition);
    SetRotation(item->ExitPosition);
    // The blocks filled are those of the player's presenter, not of _model.
    if (auto characters = CharacterManager::I())
        if (auto player = characters->GetPlayerPresenter(); player && player->Model)
            player->Model->SetMaxBlockCount();
    item->HideDenchi();
    run();
    co_await engine::task::delay(0.3);

    if (exit) exit->HideCamera();
    if (!item) co_return;
    auto toExit = MoveAnimation(item->ExitPosition, token);
    co_await std::move(toExit);

    // Called last, because it changes the runner's state and so ends this one.
    if (_onFinishedMoving) _onFinishedMoving();
}
