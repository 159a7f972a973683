#pragma once
// The runner on its lane's ship (RideMachineState): the ship crosses along z, bobbing from the
// moment the head is seated. At full speed it shows its speed effect; at half of its speed range
// or below the effect goes; in between it keeps its last state.
#include "engine/core/Ref.h"
#include "game/race/machine/RideMachineState.h"
#include "game/race/machine/ShipGimmick.h"

class ShipState : public RideMachineState {
public:
    float _makeDistance = 0.0f;

protected:
    Keys ParamKeys() const override;
    engine::Ref<BaseGimmick> TakeMachine() override;
    std::function<void()>* CompleteActionSlot() override;
    float ConsumeLength() const override;
    float Travel() const override;
    float Progress() const override;
    bool PastCenter() const override;
    void OnSeated() override;
    void ShowSpeed(float speed) override;
    void MoveMachine(float speed) override;
    bool IsMachineComplete() const override;

    engine::Ref<ShipGimmick> _gimmick;
};
