/*
 * Runs the ship machine: Init puts it in its waiting state, MoveShip advances it along z until the
 * end point is reached, and Complete hands over to the closing glide. The bob and the travel act
 * on two transforms, ShipYTransform and ShipTransform. IsComplete is the shared latch that stops
 * MoveShip once Complete has run.
 */
#include "game/race/machine/ShipGimmick.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/race/machine/CompleteActionSlot.h"
#include "game/race/machine/LaneMaterial.h"
#include "game/race/machine/MachineSound.h"
#include "game/race/machine/MachineTravel.h"

void ShipGimmick::Init(int charaId) {
    BaseGimmick::Init(charaId);
    // Half of the end point's local z, so an end at local z 20 gives a centre of 10; without an
    // end point it is 0.
    MachineryMoveCenterPosZ = ShipEndTransform ? ShipEndTransform->localPosition().z * 0.5f : 0.0f;
    if (EndTransform) EndTransform->gameObject().setActive(false);
    if (EndWall) EndWall->setActive(false);
    if (ShipEndTransform) ShipEndTransform->gameObject().setActive(false);
    // The bob is built paused and loops without end, so it stays still until MoveYStart plays it
    // and has to be killed by Complete.
    if (ShipYTransform)
        _yMoveTween = engine::tw::localMoveY(*ShipYTransform, -0.4f, 1.0)
                          .loops(-1, engine::tw::LoopType::Yoyo)
                          .ease(engine::tw::Ease::InOutSine)
                          .paused()
                          .bindTo(lifetime());
    if (auto material = game::race::LaneMaterial("Ship/Ship", charaId))
        for (const auto& r : _shipRenderers)
            if (r) r->setSharedMaterial(0, material);
    HideSpeedEffect();
}

void ShipGimmick::MoveShip(float moveSpeed) {
    if (IsComplete || !ShipTransform) return;
    engine::Transform& ship = *ShipTransform;
    const float end = ShipEndTransform ? ShipEndTransform->position().z : ship.position().z;
    // Axis 2 is z.
    if (game::race::AdvanceAlong(ship, 2, end, moveSpeed)) Complete();
}

void ShipGimmick::MoveYStart() {
    _yMoveTween.play();
    if (CharacterID == 0) game::race::PlayMachineCue("ship");
}

void ShipGimmick::Complete() {
    _yMoveTween.kill();
    if (ShipTransform && ShipLastTransform) {
        engine::tw::move(*ShipTransform, ShipLastTransform->position(), 1.0).bindTo(lifetime());
        engine::tw::rotate(*ShipTransform, ShipLastTransform->localEulerAngles(), 1.0).bindTo(lifetime());
    }
    game::race::RunCompleteAction(CompleteAction);
    IsComplete = true;
    if (EndTransform) EndTransform->gameObject().setActive(true);
    HideSpeedEffect();
}

void ShipGimmick::ShowSpeedEffect() {
    if (_speedEffect) _speedEffect->setActive(true);
}

void ShipGimmick::HideSpeedEffect() {
    if (_speedEffect) _speedEffect->setActive(false);
}

// Complete runs first so that the completion action still fires; the ship is switched off last, so
// its closing glide is not seen.
void ShipGimmick::OnForcedClear() {
    Complete();
    BaseGimmick::OnForcedClear();
    if (ShipTransform) ShipTransform->gameObject().setActive(false);
}
