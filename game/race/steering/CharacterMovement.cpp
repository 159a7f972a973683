/*
 * Moves a runner in one of three ways. With the navmesh parameter off, player and NPC alike are
 * turned toward the steering vector, driven by the controller and clamped to their field. With it
 * on, the player pushes its agent along its heading, while an NPC's agent follows a destination
 * chosen here. OnStart must run before Move, as it enables the agent and fixes the movement type;
 * OnEnd disables the agent.
 */
#include "game/race/steering/CharacterMovement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CharacterController.h"
#include "game/base/constants/ParamKey.h"
#include "game/race/block/BlockManager.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/common/RaceParam.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/StageManager.h"
#include "game/race/view/CharacterView.h"

using game::race::RaceParam;

namespace {
constexpr uint32_t kNpcAreaMask = 3;

// Falls back to 0, the first field, while there is no player or it has no model.
int PlayerFieldLevel() {
    auto characters = CharacterManager::I();
    auto player = characters ? characters->GetPlayerPresenter() : engine::Ref<CharacterPresenter>();
    return player && player->Model ? player->Model->FieldLevel.value() : 0;
}
}  // namespace

CharacterMovement::CharacterMovement(std::shared_ptr<CharacterModel> model,
                                     engine::Ref<engine::CharacterController> controller,
                                     engine::Ref<CharacterView> view, engine::Ref<engine::NavAgent> agent)
    : _model(std::move(model)), _controller(controller), _agent(agent) {
    if (view) _transform = view->transform().ref();
    // These parameters are read once per helper, while MoveSpeed asks the model at each use and so
    // follows changes in the runner's speed.
    _shouldActivateNavMesh = RaceParam::Flag(ParamKey::should_move_by_navmesh);
    _rotateSpeed = RaceParam::Positive(ParamKey::rotate_speed);
    _angularSpeed = RaceParam::Get(ParamKey::npc_angular_speed);
    _acceleration = RaceParam::Get(ParamKey::npc_acceleration);
}

float CharacterMovement::MoveSpeed() const {
    return _model->GetMovingSpeed(ParamKey::move_speed);
}

float CharacterMovement::AdjustMovingSpeed(float speedRate) const {
    return MoveSpeed() * speedRate;
}

CharacterMovementType CharacterMovement::GetMovementType(engine::Ref<Field>) const {
    return _shouldActivateNavMesh ? CharacterMovementType::NavMeshDestination
                                  : CharacterMovementType::CharacterController;
}

void CharacterMovement::OnStart(engine::Ref<Field> field, float speedRate) {
    if (_agent) {
        _agent->setEnabled(_shouldActivateNavMesh);
        _agent->speed = MoveSpeed() * speedRate;
        _agent->angularSpeed = _angularSpeed;
        _agent->acceleration = _acceleration;
    }
    _movementType = GetMovementType(field);
}

void CharacterMovement::OnEnd() {
    if (_agent) _agent->setEnabled(false);
}

// Yaw is measured from +z, hence atan2(x, z). The difference is wrapped so the turn takes the
// short way: from 170 to -170 degrees, -340 becomes +20, and a limit of 5 degrees gives 175. Pitch
// and roll are reset to zero.
void CharacterMovement::TurnToward(engine::Transform& t, engine::Vec2 dir, float maxRadians) {
    const engine::Vec3 f = t.forward();
    const float current = std::atan2(f.x, f.z);
    const float target = std::atan2(dir.x, dir.y);
    float delta = target - current;
    constexpr float pi = std::numbers::pi_v<float>;
    while (delta > pi) delta -= 2.0f * pi;
    while (delta <= -pi) delta += 2.0f * pi;
    delta = std::clamp(delta, -maxRadians, maxRadians);
    const float yaw = (current + delta) * 180.0f / pi;
    t.setRotation(engine::fromEuler(0.0f, yaw, 0.0f));
}

// For an NPC on the navmesh dir is not used for the heading; the agent steers itself, and dir
// matters only in that NormalState skips this call when it is zero.
void CharacterMovement::Move(engine::Vec2 dir, float speedRate) {
    if (!_transform) return;
    const float dt = static_cast<float>(engine::Time::dt());
    if (_movementType == CharacterMovementType::CharacterController) {
        MoveByController(dir, speedRate);
        return;
    }
    if (_model->IsPlayer) {
        TurnToward(*_transform, dir, _rotateSpeed * dt);
        // Off the mesh the player still turns but does not advance.
        if (_agent && _agent->isOnNavMesh())
            _agent->move(_transform->forward() * MoveSpeed() * speedRate * dt);
        return;
    }
    if (!_agent) return;
    const engine::Vec3 toTarget = _agent->steeringTarget() - _transform->position();
    // Within 0.01 units of the steering target the NPC takes its row's direction-change speed; the
    // normal speed returns once the next target is farther away.
    const bool atCorner = glm::length(toTarget) < 0.01f;
    _agent->speed = atCorner && _model->NpcDto
                        ? game::race::RaceParam::NpcChangeDirectionSpeed(*_model->NpcDto)
                        : MoveSpeed() * speedRate;
    ChooseNpcDestination();
}

void CharacterMovement::MoveByController(engine::Vec2 dir, float speedRate) {
    const float dt = static_cast<float>(engine::Time::dt());
    TurnToward(*_transform, dir, _rotateSpeed * dt);
    if (_controller) _controller->move(_transform->forward() * MoveSpeed() * speedRate * dt);
    auto field = _model->CurrentField;
    if (!field) return;
    engine::Vec3 p = _transform->position();
    // The clamp follows the controller's move, so whatever that did, the runner ends inside the
    // field's bounds and at the field's height.
    p.x = std::clamp(p.x, field->MinX, field->MaxX);
    p.z = std::clamp(p.z, field->MinZ, field->MaxZ);
    p.y = field->transform().position().y;
    _transform->setPosition(p);
}

void CharacterMovement::ChooseNpcDestination() {
    if (!_model->NpcDto || !_agent) return;
    const engine::Vec3 p = _transform->position();
    // Once isStart is set, the destination is kept until the NPC is within 1.5 units of it, so the
    // target is not drawn anew each frame.
    if (isStart && glm::length(p - _agent->destination()) > 1.5f) return;
    const NpcDTO& row = *_model->NpcDto;
    // Drawn at every choice, so with an unchanged block count an NPC may go on collecting at one
    // choice and head for the gimmick at the next.
    const int threshold =
        engine::Random::stream("npc.ai").rangeInt(row.ResearchMinBlockCount, row.ResearchMaxBlockCount);
    auto stage = StageManager::I();
    const int last = stage ? stage->LastFieldLevel() : 0;
    const int level = _model->FieldLevel.value();
    // With five fields the last level before the goal is 3: an NPC there goes on only if
    // IsNpcEnterGoal is set, however many blocks it holds.
    const bool eligible = _model->BlockCount.value() >= threshold && (_model->IsNpcEnterGoal || level < last);
    auto gimmick = _model->CurrentGimmick;
    engine::Vec3 target;
    // Limits the NPC's lead. With a limit of 2 and the player on level 1, an NPC on level 2 may go
    // on (1 < 2), while one on level 3 may not and looks for another target.
    if (eligible && level - PlayerFieldLevel() < row.NextGimmickMoveLimit && gimmick &&
        gimmick->StartTransform) {
        target = gimmick->StartTransform->position();
    } else if (_model->BlockCount.value() >= _model->LimitBlockCount && _model->CurrentField) {
        // It can take no block now: a block target would hold it on the block it stands on.
        target = _model->CurrentField->GetRandomPosition();
    } else if (auto blocks = BlockManager::I()) {
        target = blocks->GetNearBlockPosition(_model->CurrentField, _model->CharacterID, p,
                                              row.ResearchNearBlockCount, row.ResearchFarBlockCount);
    } else {
        return;
    }
    // Without a mesh point near the target the current destination stays.
    auto hit = engine::NavMesh::samplePosition(target, 5.0f, kNpcAreaMask);
    if (!hit) return;
    _agent->setDestination(hit->position);
    // Set only after a destination was accepted, so a failed first search is repeated at the next
    // call.
    isStart = true;
}
