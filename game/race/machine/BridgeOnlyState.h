#pragma once
// The runner on its lane's bridge: walked across along the lane, no machine, no blocks spent.
// The exit trigger leads on; walking back 0.15 behind the entry returns the runner to Normal.
// The player reports the half-way point when its own z reaches the bridge's centre.
#include "engine/core/Ref.h"
#include "game/race/machine/BridgeOnlyGimmick.h"
#include "game/race/machine/MachineState.h"

class BridgeOnlyState : public MachineState {
public:
    void Init(const StateArguments& arguments, CharacterStateType type) override;
    void OnStart() override;
    void OnUpdate(engine::Vec2 dir) override;

    float moveSpeed() const;

    float _consumeDistanceParam = 0.0f;
    float _consumeDistance = 0.0f;
    int _consumeCount = 0;
    int _maxConsumeCount = 0;
    float _gimmickStartPosZ = 0.0f;
    engine::Ref<BridgeOnlyGimmick> _gimmick;

private:
    void CheckReturn();
    void CheckPosition();

    float _moveSpeedParam = 0.0f;
};
