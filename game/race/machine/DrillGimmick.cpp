/*
 * Runs the drive and the bit's spin as a pair: Init creates both, and the move and stop methods
 * play or pause them together, so Init must come first.
 */
#include "game/race/machine/DrillGimmick.h"

#include "engine/core/GameObject.h"

void DrillGimmick::Init(int charaId) {
    WallBreakingGimmick::Init(charaId);
    _drillMachineryTween = CreateDrive();
    _drillTween = CreateSpin(DrillTransform, {-10.0f, 0.0f, 180.0f});
}

void DrillGimmick::MoveDrillMachinery() {
    _drillMachineryTween.play();
    _drillTween.play();
}

void DrillGimmick::StopDrillMachinery() {
    _drillMachineryTween.pause();
    _drillTween.pause();
}

void DrillGimmick::HideDrill() {
    if (DrillMachineryTransform) DrillMachineryTransform->gameObject().setActive(false);
}

// Pauses the drive ahead of Complete(), so its end cannot complete the gimmick again.
void DrillGimmick::OnForcedClear() {
    if (_roadRoot) _roadRoot->gameObject().setActive(true);
    StopDrillMachinery();
    Complete();
    BaseGimmick::OnForcedClear();
    HideWalls();
    if (DrillTransform) DrillTransform->gameObject().setActive(false);
}
