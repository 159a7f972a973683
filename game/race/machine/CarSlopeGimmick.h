#pragma once
// The car slope: an all-or-nothing climb. The plugged-in runner's car climbs path 0 (the slope)
// with quartic ease-out, taking the runner's blocks at an even rate. With the clear count it
// reaches the top, runs along path 1 to the jump point, tilts over the edge and falls, while the
// runner jumps to the exit (the state's completion action). With fewer it stops part-way at the
// share of the slope its blocks pay for and rolls back to the bottom (exponential ease-in), and
// the runner stumbles off (the state's stumble action).
//
// The car moves along a path by the path time distanceTravelled (0 start, 1 end): its world
// position and rotation are the path's at that time, then its local Euler z is set to 0.
// Only a forced clear sets IsComplete; it kills the climb, and with it every action still to
// come of the climb in progress, except a tilt over the edge already begun, which ends.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/machine/PathCreator.h"

namespace engine {
class MeshRenderer;
}

class CarSlopeGimmick : public BaseGimmick {
public:
    CarSlopeGimmick() { GimmickType = ::GimmickType::CarSlope; }

    GimmickSizeType GimmickSize = GimmickSizeType::S;
    engine::Ref<engine::Transform> CarTransform;
    engine::Ref<engine::Transform> StumbleTransform;
    engine::Vec3 _forward{0.0f, 0.0f, 1.0f};
    engine::Ref<PathCreator> _pathCreator;
    std::vector<engine::Ref<PathCreator>> _pathCreators;
    EndOfPathInstruction _endOfPathInstruction = EndOfPathInstruction::Stop;
    engine::Ref<engine::GameObject> _smokeEffect;
    engine::Ref<engine::Transform> _jumpTransform;
    std::vector<engine::Ref<engine::MeshRenderer>> _carRenderers;
    engine::Ref<engine::MeshRenderer> _roadMiniRenderer;
    engine::Ref<engine::MeshRenderer> _roadBeforRenderer;
    engine::Ref<engine::MeshRenderer> _roadAftorRenderer;
    float distanceTravelled = 0.0f;
    int _pathCreatorIndex = 0;
    float _dropTimeOrigin = 0.0f;
    float _dropWaitOrigin = 0.0f;
    engine::tw::Tween _movetween;
    engine::tw::Tween _consumetween;
    // Set by the runner's state on entry; run (once) by Complete().
    std::function<void()> CompleteAction;

    void Init(int charaId) override;
    void MoveStart(int count, int clearCount, float clearDuration, float aftorDuration,
                   std::function<void()> done);
    void MoveStop(float clearDuration, std::function<void()> stumble);
    void Complete();
    void OnForcedClear() override;

    // Puts the car on path `index` at path time distanceTravelled.
    void MoveAlongPath(int index);

private:
    // The climb's tween of distanceTravelled to `to` along path `index`.
    engine::tw::Tween TweenAlongPath(int index, float to, double seconds, engine::tw::Ease ease);
    void DriveOverTheEdge(std::function<void()> done);
};
