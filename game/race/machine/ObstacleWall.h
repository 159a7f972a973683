#pragma once
// A wall in the way of a drill or a mowing machine: broken once when the machine's moving part
// (the trigger tagged "Obstacle DrillMachinery") touches it. Breaking hides the wall, shows its
// breaking effect and stops it blocking; in the player's lane it sounds ("drill" or "hyu") with a
// Selection vibration.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/race/gimmick/GimmickType.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
}  // namespace engine

class ObstacleWall : public engine::Component {
public:
    static constexpr std::string_view MachineryTag = "Obstacle DrillMachinery";

    engine::Ref<engine::MeshRenderer> _mesh;
    engine::Ref<engine::GameObject> _obj;
    engine::Ref<engine::GameObject> _effect;
    ::GimmickType _gimmickType = ::GimmickType::Drill;
    bool _isCollisionEnter = false;
    engine::Ref<engine::BoxCollider> _boxCollider;
    bool IsPlayer = false;

    void Destruction();
    bool IsBroken() const { return _isCollisionEnter; }

protected:
    void start() override;
};
