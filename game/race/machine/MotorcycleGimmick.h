#pragma once
// The motorcycle: a road-building machine without walls. When it starts the bike rears up on its
// back wheel and smokes ("car" in the player's lane); when it stops it settles back. Its body
// takes the lane's motorcycle colour in material slot 2.
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/race/machine/RoadMachineGimmick.h"

namespace engine {
class MeshRenderer;
}

class MotorcycleGimmick : public RoadMachineGimmick {
public:
    MotorcycleGimmick() { GimmickType = ::GimmickType::Motorcycle; }

    engine::Ref<engine::Transform> MotorcycleMachineryTransform;
    engine::Ref<engine::Transform> MotorcycleTransform;
    engine::Ref<engine::Transform> MotorcycleEndTransform;
    engine::Ref<engine::GameObject> _smokeEffectObj;
    engine::Ref<engine::MeshRenderer> _motorcycleRenderer;
    engine::tw::Tween _motorcycleMachineryTween;
    engine::tw::Sequence _motorcycleSequence;

    void Init(int charaId) override;
    void MoveMotorcycleMachinery();
    void StopMotorcycleMachinery();
    void HideMotorcycle();
    void OnForcedClear() override;

    engine::Ref<engine::Transform> MachineryTransform() const override {
        return MotorcycleMachineryTransform;
    }
    engine::Ref<engine::Transform> MachineryEndTransform() const override { return MotorcycleEndTransform; }
    void MoveMachinery() override { MoveMotorcycleMachinery(); }
    void StopMachinery() override { StopMotorcycleMachinery(); }
    void HideMachinery() override { HideMotorcycle(); }
};
