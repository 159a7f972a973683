#pragma once
// The mowing machine: a road-building machine whose saw cuts through the hedges in its way (the
// last one when it completes). In the player's lane the hedges sound "hyu".
#include "engine/tween/Tween.h"
#include "game/race/machine/WallBreakingGimmick.h"

class MowingGimmick : public WallBreakingGimmick {
public:
    MowingGimmick() { GimmickType = ::GimmickType::Mowing; }

    engine::Ref<engine::Transform> MowingMachineryTransform;
    engine::Ref<engine::Transform> SawTransform;
    engine::Ref<engine::Transform> MowingEndTransform;
    engine::tw::Tween _mowingMachineryTween;
    engine::tw::Tween _mowingTween;

    void Init(int charaId) override;
    void MoveMowingMachinery();
    void StopMowingMachinery();
    void HideMowing();
    void OnForcedClear() override;

    engine::Ref<engine::Transform> MachineryTransform() const override { return MowingMachineryTransform; }
    engine::Ref<engine::Transform> MachineryEndTransform() const override { return MowingEndTransform; }
    void MoveMachinery() override { MoveMowingMachinery(); }
    void StopMachinery() override { StopMowingMachinery(); }
    void HideMachinery() override { HideMowing(); }
};
