#pragma once
// A runner's drive through its lane machine until the machine's own state takes over: enough for
// a race to run end to end. The runner is put at the machine's start and carried to its end at
// the machine's walking speed, taking blocks by the counting rule of its kind as it goes:
//   drill, mowing machine, motorcycle: forward input drives it; without blocks it stops, and
//     walking back past the start returns the runner to Normal;
//   elevator, ship: drives itself, at a speed that grows with the carried blocks;
//   bridge: walked both ways, no blocks;
//   car slope: all or nothing at the start: with its clear count it climbs, with fewer it takes
//     what the runner has and throws it back onto the field in Normal, with none it turns back.
// The player's half-way report starts the NPC warp attempt once per machine. At the end the
// exit wall closes and the runner goes on to the transfer or the next field.
#include "engine/core/Ref.h"
#include "game/race/state/BaseState.h"

class BaseGimmick;

class StandInMachineState : public BaseState {
public:
    void OnStart() override;
    void OnUpdate(engine::Vec2 dir) override;

protected:
    virtual engine::Ref<BaseGimmick> CurrentMachine() const = 0;

private:
    void Finish();
    void Stumble();

    engine::Ref<BaseGimmick> _gimmick;
    float _startZ = 0.0f;
    float _endZ = 0.0f;
    float _startY = 0.0f;
    int _maxConsume = 0;
    int _consumed = 0;
    bool _climbing = false;
};
