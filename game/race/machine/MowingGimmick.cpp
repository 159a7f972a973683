/*
 * Keeps the drive and the saw's spin in step: Init creates both tweens, and moving or stopping
 * plays or pauses the two together.
 */
#include "game/race/machine/MowingGimmick.h"

#include "engine/core/GameObject.h"

void MowingGimmick::Init(int charaId) {
    WallBreakingGimmick::Init(charaId);
    _mowingMachineryTween = CreateDrive();
    _mowingTween = CreateSpin(SawTransform, {0.0f, 180.0f, 90.0f});
}

void MowingGimmick::MoveMowingMachinery() {
    _mowingMachineryTween.play();
    _mowingTween.play();
}

void MowingGimmick::StopMowingMachinery() {
    _mowingMachineryTween.pause();
    _mowingTween.pause();
}

void MowingGimmick::HideMowing() {
    if (MowingMachineryTransform) MowingMachineryTransform->gameObject().setActive(false);
}

// The drive is paused before Complete() so it cannot end and complete again; walls and machine are
// hidden last.
void MowingGimmick::OnForcedClear() {
    StopMowingMachinery();
    if (_roadRoot) _roadRoot->gameObject().setActive(true);
    Complete();
    BaseGimmick::OnForcedClear();
    HideWalls();
    HideMowing();
}
