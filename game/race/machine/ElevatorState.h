#pragma once
// The runner on its lane's elevator (RideMachineState): the platform rises along y. Below half
// of its speed range it crawls, with the slow effect and a frantic PanicSpeed of 6; at full
// speed the effect goes and PanicSpeed is 2; in between both keep their last values.
#include "engine/core/Ref.h"
#include "game/race/machine/ElevatorGimmick.h"
#include "game/race/machine/RideMachineState.h"

class ElevatorState : public RideMachineState {
public:
    float _makeDistance = 0.0f;
    float _startElLocalPositionY = 0.0f;
    float _panicSpeed = 2.0f;

protected:
    Keys ParamKeys() const override;
    engine::Ref<BaseGimmick> TakeMachine() override;
    std::function<void()>* CompleteActionSlot() override;
    float ConsumeLength() const override;
    float Travel() const override;
    void MarkStart() override;
    float Progress() const override;
    bool PastCenter() const override;
    void OnSeated() override;
    void ShowSpeed(float speed) override;
    float PanicSpeed() const override { return _panicSpeed; }
    void MoveMachine(float speed) override;
    bool IsMachineComplete() const override;

    engine::Ref<ElevatorGimmick> _gimmick;

private:
    float PlatformLocalY() const;
};
