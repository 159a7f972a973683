/*
 * Evaluates the curve in local space, then carries the result into the world through this object's
 * transform, so moving or turning the object moves the whole path.
 */
#include "game/race/machine/PathCreator.h"

#include <utility>

namespace {
// Stop is also the result for a value outside the enum.
engine::tw::PathEnd ToPathEnd(EndOfPathInstruction end) {
    switch (end) {
        case EndOfPathInstruction::Loop:
            return engine::tw::PathEnd::Loop;
        case EndOfPathInstruction::Reverse:
            return engine::tw::PathEnd::Reverse;
        case EndOfPathInstruction::Stop:
            break;
    }
    return engine::tw::PathEnd::Stop;
}
}  // namespace

void PathCreator::SetPoints(std::vector<engine::Vec3> localPoints) {
    _path = engine::tw::Path(std::move(localPoints));
}

// An empty path gives the local origin, which is this object's own position.
engine::Vec3 PathCreator::GetPointAtTime(float t, EndOfPathInstruction end) const {
    const engine::Vec3 local = _path.empty() ? engine::kVec3Zero : _path.pointAtTime(t, ToPathEnd(end));
    return transform().transformPoint(local);
}

// The object's rotation goes on the left, because the curve's rotation is relative to it.
engine::Quat PathCreator::GetRotationAtTime(float t, EndOfPathInstruction end) const {
    const engine::Quat local =
        _path.empty() ? engine::kQuatIdentity : _path.rotationAtTime(t, ToPathEnd(end));
    return transform().rotation() * local;
}
