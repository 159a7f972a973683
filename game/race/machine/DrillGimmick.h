#pragma once
// The drill: a road-building machine whose spinning bit breaks the walls in its way (the last one
// when it completes). In the player's lane the walls sound "drill".
#include "engine/tween/Tween.h"
#include "game/race/machine/WallBreakingGimmick.h"

class DrillGimmick : public WallBreakingGimmick {
public:
    DrillGimmick() { GimmickType = ::GimmickType::Drill; }

    engine::Ref<engine::Transform> DrillMachineryTransform;
    engine::Ref<engine::Transform> DrillTransform;
    engine::Ref<engine::Transform> DrillEndTransform;
    engine::tw::Tween _drillMachineryTween;
    engine::tw::Tween _drillTween;

    void Init(int charaId) override;
    void MoveDrillMachinery();
    void StopDrillMachinery();
    void HideDrill();
    void OnForcedClear() override;

    engine::Ref<engine::Transform> MachineryTransform() const override { return DrillMachineryTransform; }
    engine::Ref<engine::Transform> MachineryEndTransform() const override { return DrillEndTransform; }
    void MoveMachinery() override { MoveDrillMachinery(); }
    void StopMachinery() override { StopDrillMachinery(); }
    void HideMachinery() override { HideDrill(); }
};
