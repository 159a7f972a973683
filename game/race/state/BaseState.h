#pragma once
// Base of every runner state: a component on the runner's object, one per state type,
// registered in the model's state table at set-up. Subscriptions are made once (at Init) and act
// only while the state is current (IsCurrentType).
//
// The shared transitions live here: entering the own lane's gimmick (the gimmick-to-state
// table), the next field, the gimmick's transfer, the goal, items and blocks, and the lane's
// in-race ad flag. Machine, transfer, item and goal states derive from it:
//
//   class DrillState : public BaseState {
//       void Init(const StateArguments& a, CharacterStateType t) override { BaseState::Init(a, t); ... }
//       void OnStart() override { ... }
//       void OnUpdate(engine::Vec2 dir) override { ... EnterNextField(); }
//   };
//
// OnEnd kills CompleteSequence (without completing it) and detaches the runner from any parent.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"
#include "game/race/character/CharacterStateType.h"
#include "game/race/character/StateArguments.h"
#include "game/race/state/IState.h"

class BaseGimmick;
class Block;
class ItemBase;
class NPCCaller;

class BaseState : public engine::Component, public IState {
public:
    virtual void Init(const StateArguments& arguments, CharacterStateType type);
    void OnStart() override {}
    void OnUpdate(engine::Vec2 dir) override { (void)dir; }
    void OnEnd() override;

    bool IsCurrentType() const;
    CharacterStateType Type() const { return _type; }

    // Runner-state transitions shared by every state.
    void EnterGimmick(engine::Ref<BaseGimmick> gimmick);
    void EnterNextField();
    void EnterAfterGimmick();
    void EnterGoal();
    void EnterItem(engine::Ref<ItemBase> item);
    void ExitItem(engine::Ref<ItemBase> item);
    // The block jumps onto the runner and counts (NPCs gain it at their pick-up rate).
    engine::Task<void> EnterBlock(engine::Ref<Block> block);
    void AdsFlagAction();
    void ShowCoinEffect();
    void ShowInterstitial();
    void ScaleBlock();
    std::string GetSkateAnimStateName();
    void UpdatePickupRate(float rate) { _pickUpRate = rate; }

    engine::tw::Sequence CompleteSequence;
    bool IsSetPlug = false;
    bool IsStopMove = false;

    const std::shared_ptr<CharacterModel>& Model() const { return _model; }
    // A steering vector this short counts as no input.
    static bool NoInput(engine::Vec2 dir) { return dir.x * dir.x + dir.y * dir.y < 1e-10f; }
    float PickUpRate() const { return _pickUpRate; }

protected:
    std::shared_ptr<CharacterModel> _model;
    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<CharacterAnimator> _animator;
    engine::Ref<CharacterView> _view;
    engine::Ref<engine::NavAgent> _agent;
    CharacterStateType _type = CharacterStateType::Ready;
    engine::Ref<engine::Transform> _transform;
    std::shared_ptr<NPCCaller> _npcCaller;
    float _pickUpRate = 0.0f;
};
