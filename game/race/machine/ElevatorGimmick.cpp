/*
 * Raises a platform in world y by one step per MoveElevator call, until a call finds it at the top
 * and completes the ride. IsComplete then turns later calls into no-ops, and a forced clear takes
 * the same completion path before hiding the platform.
 */
#include "game/race/machine/ElevatorGimmick.h"

#include "engine/core/GameObject.h"
#include "game/race/machine/CompleteActionSlot.h"
#include "game/race/machine/MachineTravel.h"

void ElevatorGimmick::Init(int charaId) {
    BaseGimmick::Init(charaId);
    MachineryMoveCenterPosY = ElevatorEndTransform ? ElevatorEndTransform->localPosition().y * 0.5f : 0.0f;
    if (EndTransform) EndTransform->gameObject().setActive(false);
    if (EndWall) EndWall->setActive(false);
    if (ElevatorEndTransform) ElevatorEndTransform->gameObject().setActive(false);
    HideSlowEffect();
}

void ElevatorGimmick::MoveElevator(float moveSpeed) {
    if (IsComplete || !ElevatorTransform) return;
    engine::Transform& platform = *ElevatorTransform;
    // With no end point the top is the platform's own height, so the first call completes at once.
    const float top = ElevatorEndTransform ? ElevatorEndTransform->position().y : platform.position().y;
    if (game::race::AdvanceAlong(platform, 1, top, moveSpeed)) Complete();
}

// The action slot is emptied before it runs, so a forced clear after a normal finish repeats only
// the flag and the switches.
void ElevatorGimmick::Complete() {
    game::race::RunCompleteAction(CompleteAction);
    IsComplete = true;
    if (EndTransform) EndTransform->gameObject().setActive(true);
    HideSlowEffect();
}

void ElevatorGimmick::ShowSlowEffect() {
    if (_slowEffect) _slowEffect->setActive(true);
}

void ElevatorGimmick::HideSlowEffect() {
    if (_slowEffect) _slowEffect->setActive(false);
}

void ElevatorGimmick::OnForcedClear() {
    Complete();
    BaseGimmick::OnForcedClear();
    if (ElevatorTransform) ElevatorTransform->gameObject().setActive(false);
}
