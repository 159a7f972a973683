#pragma once
// The runner riding a machine that always lets it through (the elevator, the ship): it plugs its
// head in as soon as it touches the machine's "Start" trigger, and the machine then moves every
// frame at min + rate x carried blocks, capped at max, taking one block per consumption step
// (never below 0) until it reaches its end; then the runner jumps to the exit.
//
// The speed keys are read once, at set-up: a minimum speed or a step of 0 or less is refused
// there (logged) and the shipped value used, so an empty runner still arrives.
#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/race/machine/MachineState.h"

class RideMachineState : public MachineState {
public:
    void Init(const StateArguments& arguments, CharacterStateType type) override;
    void OnStart() override;
    void OnUpdate(engine::Vec2 dir) override;
    void OnEnd() override;

    float moveSpeed() const;
    // The runner's part of the completion, run by the machine's Complete().
    void CompleteAction();

    int ConsumeCount() const { return _consumeCount; }
    int MaxConsumeCount() const { return _maxConsumeCount; }
    // This frame's machine speed.
    float MachineSpeed() const { return _moveMachineSpeed; }

protected:
    struct Keys {
        std::string_view moveSpeed, minMoveSpeed, maxMoveSpeed, speedRate, consumeDistance;
    };
    virtual Keys ParamKeys() const = 0;
    // Takes the machine of this kind stored by the state change (kept by the subclass, typed).
    virtual engine::Ref<BaseGimmick> TakeMachine() = 0;
    // The machine's completion action slot.
    virtual std::function<void()>* CompleteActionSlot() = 0;
    // The length that sets the block count, and the travel the blocks are spread over.
    virtual float ConsumeLength() const = 0;
    virtual float Travel() const = 0;
    // Set at entry: what Progress() measures from.
    virtual void MarkStart() {}
    // The machine's travel so far, against the consumption steps.
    virtual float Progress() const = 0;
    virtual bool PastCenter() const = 0;
    // The head is seated in the socket.
    virtual void OnSeated() = 0;
    // The machine's effect (and the state's panic speed) for this frame's speed.
    virtual void ShowSpeed(float speed) = 0;
    virtual float PanicSpeed() const { return 2.0f; }
    virtual void MoveMachine(float speed) = 0;
    virtual bool IsMachineComplete() const = 0;

    float _moveMachineSpeed = 0.0f;
    float _minMoveSpeed = 0.0f;
    float _maxMoveSpeed = 0.0f;
    float _moveSpeedRate = 0.0f;
    float _consumeDistance = 0.0f;
    float _consumeDistanceParam = 0.0f;
    int _consumeCount = 0;
    int _maxConsumeCount = 0;
    engine::tw::Sequence _completeSequence;

private:
    void Animate(engine::Vec2 dir);
    void Move(engine::Vec2 dir);
    void CheckPosition();
    void Consume();

    void ForgetCompleteAction() override;

    float _moveSpeedParam = 0.0f;
    engine::Ref<BaseGimmick> _machine;
    // The machine _consumeCount was counted on.
    engine::Ref<BaseGimmick> _countedGimmick;
};
