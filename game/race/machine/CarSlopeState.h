#pragma once
// The runner in its lane's car slope: on the "Start" trigger it plugs into the car (or, with no
// blocks, is turned back to Normal at once). With n blocks seated against the size's clear count
// C and duration D, a block goes every D / C seconds, the first at once, min(n, C) in all. With
// n >= C the car climbs to the top and over the edge while the runner jumps to the exit and enters
// the next field; with fewer, after n x D / C seconds the car rolls back and the runner stumbles
// off, back in Normal 1.5 s after landing.
//
// The block timers, the stop timer and the stumble delay belong to the visit: they end with the
// state (a warp, the race's end), with the scene, and once the machine has been force-cleared.
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/tween/Sequence.h"
#include "game/race/machine/CarSlopeGimmick.h"
#include "game/race/machine/MachineState.h"

class CarSlopeState : public MachineState {
public:
    void Init(const StateArguments& arguments, CharacterStateType type) override;
    void OnStart() override;
    void OnUpdate(engine::Vec2 dir) override;
    void OnEnd() override;

    // The runner's end of a successful climb (run by the car when it goes over the edge, or by a
    // forced clear) and of a failed one (run when the car has rolled back).
    void CompleteAction();
    void StumbleAction();
    // Takes one block.
    void Consume();

    float _makeDistance = 0.0f;
    engine::Ref<CarSlopeGimmick> _gimmick;
    int _clearCountS = 0, _clearCountM = 0, _clearCountL = 0;
    float _clearDurationS = 0.0f, _clearDurationM = 0.0f, _clearDurationL = 0.0f;
    float _aftorSlopeDuration = 0.0f;
    float _aftorJumpDuration = 0.0f;
    engine::tw::Sequence _stumbleSequence;
    float _gimmickStartPosZ = 0.0f;

protected:
    void ForgetCompleteAction() override;

private:
    void OnStartContact();
    void Climb(int clearCount, float clearDuration);
    void Animate();
    void Move(engine::Vec2 dir);
    void CheckPosition();
    // `fn` after `seconds` of game time, while this visit lasts and the machine is not cleared.
    void After(double seconds, std::function<void()> fn);

    engine::CompositeDisposable _timers;
};
