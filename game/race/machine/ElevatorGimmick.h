#pragma once
// The elevator: a platform that lifts its plugged-in runner to the next level. The runner's state
// moves it each frame at a speed that grows with the carried blocks; it completes one frame
// after reaching the top of its travel (ElevatorEndTransform), where it is put exactly. A slow
// effect shows while it crawls.
#include <functional>

#include "game/race/gimmick/BaseGimmick.h"

class ElevatorGimmick : public BaseGimmick {
public:
    ElevatorGimmick() { GimmickType = ::GimmickType::Elevator; }

    engine::Ref<engine::Transform> ElevatorTransform;
    engine::Ref<engine::Transform> ElevatorEndTransform;
    // The length that sets the elevator's block count, in place of Depth.
    float ConsumeDepath = 0.0f;
    engine::Ref<engine::GameObject> _slowEffect;
    // Set by the runner's state on entry; run (once) by Complete().
    std::function<void()> CompleteAction;
    float MachineryMoveCenterPosY = 0.0f;

    void Init(int charaId) override;
    void MoveElevator(float moveSpeed);
    void Complete();
    void ShowSlowEffect();
    void HideSlowEffect();
    void OnForcedClear() override;
};
