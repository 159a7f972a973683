#pragma once
// A smooth path through control points: a centripetal Catmull-Rom spline (no cusps or loops on
// uneven spacing), measured by an arc-length table so that distances along it are true lengths.
//
// Distances outside [0, length()] follow an end rule:
//   Stop:    clamped to the ends;
//   Loop:    wrap around (d mod length);
//   Reverse: ping-pong (0 -> length -> 0 -> ...).
// "t" forms take a fraction of the length instead of a distance.
// A copy or slice shares the measured curve; all queries are const and cheap (binary search).
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine::tw {

enum class PathEnd { Stop, Loop, Reverse };

class Path {
public:
    Path() = default;
    // Consecutive duplicate points are dropped. A closed path also runs from the last point
    // back to the first.
    explicit Path(std::vector<Vec3> controlPoints, bool closed = false);

    float length() const { return d1_ - d0_; }
    bool empty() const { return !curve_; }
    bool closed() const;
    const std::vector<Vec3>& controlPoints() const;

    Vec3 pointAtDistance(float d, PathEnd end = PathEnd::Stop) const;
    // The unit tangent (direction of increasing distance).
    Vec3 directionAtDistance(float d, PathEnd end = PathEnd::Stop) const;
    // The look rotation of the tangent, up = +y.
    Quat rotationAtDistance(float d, PathEnd end = PathEnd::Stop) const;

    // t is a fraction of the length: pointAt clamps it to [0, 1].
    Vec3 pointAt(float t01) const { return pointAtDistance(t01 * length(), PathEnd::Stop); }
    Vec3 pointAtTime(float t, PathEnd end) const { return pointAtDistance(t * length(), end); }
    Quat rotationAtTime(float t, PathEnd end) const { return rotationAtDistance(t * length(), end); }

    // The part between fractions t0 and t1 of this path (clamped and ordered), on the same curve.
    Path slice(float t0, float t1) const;

    // Maps a distance to [0, length()] under the end rule.
    float wrapDistance(float d, PathEnd end) const;

    // The points of the part this path covers: its start, the control points strictly inside it
    // and its end (for a whole open path, its control points).
    std::vector<Vec3> points() const;
    // A new curve through these points (closed as before); copies made earlier keep the old one.
    void setControlPoints(std::vector<Vec3> controlPoints);

    // The curve's own parameter u in [0, 1] (segment i of n spans [i / n, (i + 1) / n], unevenly in
    // distance) at a distance along this path, and the point at u. The parameter is that of the
    // whole curve, also for a slice.
    float parameterAtDistance(float d, PathEnd end = PathEnd::Stop) const;
    Vec3 pointAtParameter(float u) const;

private:
    struct Curve;
    std::shared_ptr<const Curve> curve_;
    float d0_ = 0, d1_ = 0;  // the window of the curve this path covers
};

}  // namespace engine::tw
