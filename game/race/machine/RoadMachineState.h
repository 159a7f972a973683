#pragma once
// The runner in a road-building machine (drill, mowing machine, motorcycle): it walks up the road
// to the machine and, with blocks, plugs its head into the socket; the machine then drives and
// takes one block per consumption step. When the machine has its full count, or its drive ends,
// the runner unplugs and jumps off, and walks on to the exit. A runner that runs dry unplugs and
// jumps back; the machine waits where it stopped, and the runner has to fetch blocks and come
// back (walking back past the entry returns it to Normal).
//
// The count of blocks taken belongs to the machine being driven: a later visit to the same
// machine continues it, a visit to another machine starts from 0. A consumption step longer than
// the machine gives a count of 0: no block is taken and the drive alone completes it.
#include <string_view>

#include "engine/core/Ref.h"
#include "game/race/machine/MachineState.h"

class RoadMachineGimmick;

class RoadMachineState : public MachineState {
public:
    void Init(const StateArguments& arguments, CharacterStateType type) override;
    void OnStart() override;
    void OnUpdate(engine::Vec2 dir) override;

    float moveSpeed() const;
    // The runner's part of the completion, run by the machine's Complete().
    void CompleteAction();

    int ConsumeCount() const { return _consumeCount; }
    int MaxConsumeCount() const { return _maxConsumeCount; }

protected:
    // The machine of this kind stored by the state change, the walking speed key and the
    // consumption step key.
    virtual engine::Ref<RoadMachineGimmick> CurrentMachine() const = 0;
    virtual std::string_view MoveSpeedKey() const = 0;
    virtual std::string_view ConsumeDistanceKey() const = 0;
    // After the jump off a completed machine (the machine is put away).
    virtual void AfterJumpOff();

    void ForgetCompleteAction() override;
    void StopMachine() override;

    float _consumeDistanceParam = 0.0f;
    float _consumeDistance = 0.0f;
    int _consumeCount = 0;
    int _maxConsumeCount = 0;
    float _gimmickStartPosZ = 0.0f;
    engine::Ref<RoadMachineGimmick> _gimmick;

private:
    void Animate(engine::Vec2 dir);
    void Move(engine::Vec2 dir);
    void ClampPosition();
    void CheckPosition();
    void CheckReturn();
    void Consume();
    // The jump back or off the machine, to 1 behind the socket at the machine's own height.
    void JumpBack(std::function<void()> landed);

    float _moveSpeedParam = 0.0f;
    // The machine _consumeCount was counted on.
    engine::Ref<RoadMachineGimmick> _countedGimmick;
};
