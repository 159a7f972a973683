#pragma once
// The ship: carries its plugged-in runner across the water along z, moved each frame by the
// runner's state at a speed that grows with the carried blocks, bobbing as it goes. It completes
// one frame after reaching the end of its travel (ShipEndTransform), then glides to its resting
// pose (ShipLastTransform). Its hull takes the lane's ship colour; a speed effect shows at full
// speed.
#include <functional>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/race/gimmick/BaseGimmick.h"

namespace engine {
class MeshRenderer;
}

class ShipGimmick : public BaseGimmick {
public:
    ShipGimmick() { GimmickType = ::GimmickType::Ship; }

    engine::Ref<engine::Transform> ShipTransform;
    engine::Ref<engine::Transform> ShipYTransform;
    engine::Ref<engine::Transform> ShipEndTransform;
    engine::Ref<engine::Transform> ShipLastTransform;
    std::vector<engine::Ref<engine::MeshRenderer>> _shipRenderers;
    engine::Ref<engine::GameObject> _speedEffect;
    // Set by the runner's state on entry; run (once) by Complete().
    std::function<void()> CompleteAction;
    engine::tw::Tween _yMoveTween;
    float MachineryMoveCenterPosZ = 0.0f;

    void Init(int charaId) override;
    void MoveShip(float moveSpeed);
    // The bob plays; "ship" in the player's lane.
    void MoveYStart();
    void Complete();
    void ShowSpeedEffect();
    void HideSpeedEffect();
    void OnForcedClear() override;
};
