/*
 * Checks tw::Path against curves whose length and points can be worked out by hand: straight
 * lines, a circle and short bends. Three ways of addressing the curve are compared: distance in
 * units, fraction of the total length, and the parameter that gives equal shares to the segments.
 * Slices, copies and degenerate point lists go through the same queries, so the expected numbers
 * come from geometry or from the uncut curve. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/tween/Path.h"

using namespace engine;
using tw::Path;
using tw::PathEnd;

namespace {
// The tolerance holds per axis, not for the distance between the points; 0 demands equal
// components.
void expectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Path, UnevenStraightLineIsMeasuredTrue) {
    // Uneven spacing is where a uniform Catmull-Rom overshoots; the centripetal one stays put.
    Path p({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(p.length(), 10.0f, 1e-3f);
    for (float d = 0; d <= 10; d += 0.5f) expectNear(p.pointAtDistance(d), {d, 0, 0}, 2e-3f);
    // The argument is a fraction of the length, not of the segments: half of 10 is x = 5, inside
    // the third segment, where half of the segments would be near x = 2.5.
    expectNear(p.pointAt(0.5f), {5, 0, 0}, 2e-3f);
    expectNear(p.pointAt(2.0f), {10, 0, 0}, 1e-4f);  // clamped
}

TEST(Path, EqualStepsOfDistanceAreEqualStepsAlongACurve) {
    std::vector<Vec3> pts;
    const float r = 5;
    // The twelfth point is not a repeat of the first; the closed flag supplies the joining
    // segment.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / 12;
        pts.push_back({r * std::cos(a), 0, r * std::sin(a)});
    }
    Path closed(pts, true);
    EXPECT_TRUE(closed.closed());
    EXPECT_NEAR(closed.length(), 2 * std::numbers::pi_v<float> * r, 0.005f * closed.length());
    const int n = 200;
    const float step = closed.length() / n;
    for (int i = 0; i < n; ++i) {
        const Vec3 a = closed.pointAtDistance(step * static_cast<float>(i));
        const Vec3 b = closed.pointAtDistance(step * static_cast<float>(i + 1));
        // A step is about 0.157 units, so arc and chord differ by far less than the 1% allowed and
        // what remains is unevenness in the distance mapping.
        EXPECT_NEAR(glm::distance(a, b), step, 0.01f * step) << i;  // chord of a short arc
        EXPECT_NEAR(glm::length(a), r, 0.05f);
    }
    expectNear(closed.pointAtDistance(closed.length()), pts[0], 1e-3f);
}

// On a length of 10, Loop has period 10 (27 gives 7, -3 gives 7). Reverse has period 20 and runs
// back in its second half: 13 gives 20 - 13 = 7, 23 gives 3, and 20 is back at the start.
TEST(Path, EndRules) {
    Path p({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    struct Case {
        float d;
        PathEnd end;
        float x;
    } cases[] = {
        {-3, PathEnd::Stop, 0},    {13, PathEnd::Stop, 10},   {4, PathEnd::Stop, 4},
        {13, PathEnd::Loop, 3},    {-3, PathEnd::Loop, 7},    {27, PathEnd::Loop, 7},
        {13, PathEnd::Reverse, 7}, {23, PathEnd::Reverse, 3}, {-3, PathEnd::Reverse, 3},
        {20, PathEnd::Reverse, 0},
    };
    for (auto c : cases)
        EXPECT_NEAR(p.pointAtDistance(c.d, c.end).x, c.x, 2e-3f) << c.d << " " << static_cast<int>(c.end);
    // One unit here is a whole run of the path: 1.3 x 10 = 13, which loops to 3.
    EXPECT_NEAR(p.pointAtTime(1.3f, PathEnd::Loop).x, 3, 2e-3f);
}

TEST(Path, RotationLooksAlongTheTangent) {
    Path p({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {10, 5, 30}});
    // Starting at 0.5 keeps d - 0.01 on the path, so the difference below has points on both
    // sides.
    for (float d = 0.5f; d < p.length(); d += 1.0f) {
        const Vec3 dir = p.directionAtDistance(d);
        const Vec3 ahead = p.pointAtDistance(d + 0.01f) - p.pointAtDistance(d - 0.01f);
        EXPECT_GT(glm::dot(dir, glm::normalize(ahead)), 0.999f) << d;
        const Vec3 fwd = p.rotationAtDistance(d) * kVec3Forward;
        expectNear(fwd, dir, 1e-3f);
        EXPECT_GT((p.rotationAtDistance(d) * kVec3Up).y, 0.0f);  // up stays up
    }
    expectNear(p.rotationAtDistance(0) * kVec3Forward, {0, 0, 1}, 1e-3f);
}

TEST(Path, SliceKeepsTheSameCurve) {
    Path p({{0, 0, 0}, {3, 2, 0}, {6, 0, 1}, {9, 4, 2}});
    Path s = p.slice(0.75f, 0.25f);  // order does not matter
    EXPECT_NEAR(s.length(), p.length() * 0.5f, 1e-3f);
    expectNear(s.pointAt(0), p.pointAt(0.25f), 1e-4f);
    expectNear(s.pointAt(1), p.pointAt(0.75f), 1e-4f);
    expectNear(s.pointAtDistance(1.0f), p.pointAtDistance(p.length() * 0.25f + 1.0f), 1e-4f);
    // Fractions of a slice are relative to that slice: half of 0.25..0.75 is 0.5 of the first
    // curve.
    Path ss = s.slice(0.5f, 1.0f);
    expectNear(ss.pointAt(0), p.pointAt(0.5f), 1e-3f);
}

TEST(Path, DegenerateInputs) {
    Path empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.length(), 0);
    expectNear(empty.pointAtDistance(3), kVec3Zero, 0);
    // Equal neighbours collapse to one point. Looping over a length of 0 must still give that
    // point, not the NaN of a remainder by zero.
    Path one({{1, 2, 3}, {1, 2, 3}});
    EXPECT_EQ(one.length(), 0);
    EXPECT_EQ(one.controlPoints().size(), 1u);
    expectNear(one.pointAtDistance(5, PathEnd::Loop), {1, 2, 3}, 0);
    Path dup({{0, 0, 0}, {0, 0, 0}, {0, 0, 4}, {0, 0, 4}});
    EXPECT_NEAR(dup.length(), 4, 1e-4f);
    // A NaN distance resolves to the start instead of spreading into the position.
    EXPECT_NEAR(dup.pointAtDistance(NAN).z, 0, 1e-6f);
}

TEST(Path, PointsOfAPartAreItsEndsAndTheControlPointsInside) {
    const std::vector<Vec3> pts = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}};
    Path p(pts);
    const auto whole = p.points();
    ASSERT_EQ(whole.size(), pts.size());
    for (size_t i = 0; i < pts.size(); ++i) expectNear(whole[i], pts[i], 1e-4f);

    // The first half ends on a control point: it is the end, not a second copy.
    const auto half = p.slice(0.0f, 0.5f).points();
    ASSERT_EQ(half.size(), 3u);
    expectNear(half[0], pts[0], 1e-4f);
    expectNear(half[1], pts[1], 1e-4f);
    expectNear(half[2], pts[2], 1e-3f);

    // A part between knots has only its two ends; one across two knots has both inside.
    EXPECT_EQ(p.slice(0.3f, 0.45f).points().size(), 2u);
    // On a length of 4 the cuts fall at 0.4 and 3.6, with control points 1, 2 and 3 between them:
    // five points.
    const auto mid = p.slice(0.1f, 0.9f).points();
    ASSERT_EQ(mid.size(), 5u);
    expectNear(mid.front(), {0, 0, 0.4f}, 2e-3f);
    expectNear(mid.back(), {0, 0, 3.6f}, 2e-3f);
}

TEST(Path, NewControlPointsMakeANewCurveAndLeaveCopiesAlone) {
    Path p({{0, 0, 0}, {0, 0, 4}});
    // Taken before the change, the copy must keep its old curve, so data shared between paths
    // cannot be edited in place.
    Path copy = p;
    p.setControlPoints({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    EXPECT_NEAR(p.length(), 4, 1e-3f);
    expectNear(p.pointAt(1), {4, 0, 0}, 1e-4f);
    expectNear(copy.pointAt(1), {0, 0, 4}, 1e-4f);
    EXPECT_EQ(p.controlPoints().size(), 3u);
    EXPECT_EQ(copy.controlPoints().size(), 2u);
}

TEST(Path, TheCurveParameterStepsBySegmentNotByDistance) {
    // A short and a long segment: each is half of the parameter range.
    Path p({{0, 0, 0}, {0, 0, 1}, {0, 0, 10}});
    EXPECT_NEAR(p.parameterAtDistance(0), 0.0f, 1e-6f);
    // Distance 1 is only a tenth of the length but the end of the first of two segments, hence
    // 0.5. The slice below starts at that same joint.
    EXPECT_NEAR(p.parameterAtDistance(1), 0.5f, 1e-4f);
    EXPECT_NEAR(p.parameterAtDistance(10), 1.0f, 1e-6f);
    EXPECT_NEAR(p.parameterAtDistance(50), 1.0f, 1e-6f);  // clamped by the end rule
    for (float d : {0.25f, 0.7f, 3.0f, 6.5f, 9.9f})
        expectNear(p.pointAtParameter(p.parameterAtDistance(d)), p.pointAtDistance(d), 2e-3f);
    // A slice measures from its own start but answers with the whole curve's parameter.
    EXPECT_NEAR(p.slice(0.1f, 1.0f).parameterAtDistance(0), 0.5f, 1e-4f);
}
