#pragma once
// Moves a runner in the Normal and needle-trap states. With "should_move_by_navmesh" on, the
// navigation agent runs the runner (the player's follows the joystick, an NPC's chooses its own
// destination among its blocks and its lane gimmick); otherwise the character controller does,
// clamped into the field's walkable bounds at the field's height.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/race/steering/CharacterMovementType.h"

namespace engine {
class CharacterController;
class NavAgent;
class Transform;
}  // namespace engine
class CharacterModel;
class CharacterView;
class Field;

class CharacterMovement {
public:
    CharacterMovement(std::shared_ptr<CharacterModel> model,
                      engine::Ref<engine::CharacterController> controller, engine::Ref<CharacterView> view,
                      engine::Ref<engine::NavAgent> agent);

    void OnStart(engine::Ref<Field> field, float speedRate);
    void Move(engine::Vec2 dir, float speedRate);
    void OnEnd();

    CharacterMovementType GetMovementType(engine::Ref<Field> field) const;
    float AdjustMovingSpeed(float speedRate) const;

    // Turns the runner toward (dir.x, 0, dir.y) by at most maxRadians about the vertical axis.
    static void TurnToward(engine::Transform& t, engine::Vec2 dir, float maxRadians);

private:
    float MoveSpeed() const;
    void MoveByController(engine::Vec2 dir, float speedRate);
    void ChooseNpcDestination();

    std::shared_ptr<CharacterModel> _model;
    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<engine::NavAgent> _agent;
    engine::Ref<engine::Transform> _transform;
    bool _shouldActivateNavMesh = false;
    float _rotateSpeed = 0.0f;
    float _angularSpeed = 0.0f;
    float _acceleration = 0.0f;
    CharacterMovementType _movementType = CharacterMovementType::CharacterController;
    bool isStart = false;
};
