#pragma once
// A path laid in a template: a smooth curve (engine/tween Path) through control points given in
// this object's local space, asked for world points and rotations at a path time t in [0, 1]
// (0 the start, 1 the end) under an end-of-path rule for times outside it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Path.h"

enum class EndOfPathInstruction { Loop = 0, Reverse = 1, Stop = 2 };

class PathCreator : public engine::Component {
public:
    // The control points in local space.
    void SetPoints(std::vector<engine::Vec3> localPoints);
    const engine::tw::Path& path() const { return _path; }

    engine::Vec3 GetPointAtTime(float t, EndOfPathInstruction end) const;
    // The look rotation of the curve's direction at t (up = +y), in world space.
    engine::Quat GetRotationAtTime(float t, EndOfPathInstruction end) const;

private:
    engine::tw::Path _path;
};
