#pragma once
// The road-building machine of a lane, the common part of the drill, the mowing machine and the
// motorcycle. The runner plugs its head into the machine's socket; the machine then drives along
// the lane at its own pace (a linear drive of Depth x 0.5 s to 0.5 past its end point), lays the
// road behind itself and takes a block per consumption step (the runner's state counts them).
// It completes when the state has taken its full count or when the drive ends, whichever comes
// first. A runner without blocks may walk up to the machine (MaxPosZ) but not past it.
//
// The machine's moving part and its end point are siblings: the end point's local z is the travel
// that the blocks are spread over, and the moving part starts at local z 0.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/race/gimmick/BaseGimmick.h"

class RoadMachineGimmick : public BaseGimmick {
public:
    engine::Ref<engine::Transform> _roadRoot;
    // Set by the runner's state on entry; run (once) by Complete().
    std::function<void()> CompleteAction;
    float MaxPosZ = 0.0f;
    float MachineryMoveCenterPosZ = 0.0f;

    void Init(int charaId) override;
    // The road reaches the machine; MaxPosZ moves there.
    void UpdateRoadLength();
    void Complete();

    // The moving part and the end of its travel.
    virtual engine::Ref<engine::Transform> MachineryTransform() const = 0;
    virtual engine::Ref<engine::Transform> MachineryEndTransform() const = 0;
    // Starts or resumes the drive with the machine's own motion; pauses both.
    virtual void MoveMachinery() = 0;
    virtual void StopMachinery() = 0;
    // The machine is put away once the runner has jumped off.
    virtual void HideMachinery() = 0;
    // The machine's local z along its travel.
    float MachineryLocalZ() const;

protected:
    // The drive of the moving part (created paused, completes the gimmick at its end).
    engine::tw::Tween CreateDrive();
    // Between the completion action and the flags: the drill and the mowing machine break their
    // last wall.
    virtual void BreakLastWall() {}
};
