/*
 * Joins the shared road drive to a short tilt of the bike and a smoke effect. Init creates the
 * paused drive, moving plays it and builds a fresh tilt, and stopping pauses the drive but
 * discards the tilt, so the drive resumes where it was while the tilt starts over.
 */
#include "game/race/machine/MotorcycleGimmick.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tw.h"
#include "game/race/machine/LaneMaterial.h"
#include "game/race/machine/MachineSound.h"

namespace {
// The slot of the bike's body that shows the lane colour.
constexpr int kColourSlot = 2;
}  // namespace

void MotorcycleGimmick::Init(int charaId) {
    RoadMachineGimmick::Init(charaId);
    _motorcycleMachineryTween = CreateDrive();
    // When the lane has no material registered, the body keeps the one it already has.
    if (_motorcycleRenderer)
        if (auto m = game::race::LaneMaterial("Motorcycle/Motorcycle", charaId))
            _motorcycleRenderer->setSharedMaterial(kColourSlot, m);
    if (_smokeEffectObj) _smokeEffectObj->setActive(false);
}

void MotorcycleGimmick::MoveMotorcycleMachinery() {
    _motorcycleMachineryTween.play();
    if (MotorcycleTransform) {
        // Ends a tilt left from an earlier start, so that two do not turn the same bike.
        _motorcycleSequence.kill();
        _motorcycleSequence = engine::tw::sequence();
        _motorcycleSequence
            .append(engine::tw::localRotate(*MotorcycleTransform, {-55.0f, 0.0f, 0.0f}, 0.2)
                        .ease(engine::tw::Ease::InQuad))
            .bindTo(lifetime())
            .play();
    }
    if (_smokeEffectObj) _smokeEffectObj->setActive(true);
    if (CharacterID == 0) game::race::PlayMachineCue("car");
}

void MotorcycleGimmick::StopMotorcycleMachinery() {
    _motorcycleMachineryTween.pause();
    // The tilt has to end before the turn back begins, as both rotate the same transform.
    _motorcycleSequence.kill();
    if (MotorcycleTransform)
        engine::tw::rotate(*MotorcycleTransform, {0.0f, 0.0f, 0.0f}, 0.2).bindTo(lifetime());
    if (_smokeEffectObj) _smokeEffectObj->setActive(false);
}

void MotorcycleGimmick::HideMotorcycle() {
    if (MotorcycleMachineryTransform) MotorcycleMachineryTransform->gameObject().setActive(false);
}

void MotorcycleGimmick::OnForcedClear() {
    // Killed rather than paused, so the drive cannot reach its end later and complete the gimmick
    // again.
    _motorcycleMachineryTween.kill();
    if (_roadRoot) _roadRoot->gameObject().setActive(true);
    Complete();
    BaseGimmick::OnForcedClear();
    HideMotorcycle();
}
