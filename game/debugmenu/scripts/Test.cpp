/*
 * Cuts the first half of a spline into two that share a point.
 */
#include "game/debugmenu/scripts/Test.h"

#include <vector>

void Test::start() {
    Copy = Spline;
    const std::vector<engine::Vec3> points = Spline.slice(0.0f, 0.5f).points();
    if (points.empty()) return;
    // Five points give middle 2: points 0 to 2, then 2 to 4.
    const size_t middle = points.size() / 2;
    Spline.setControlPoints({points.begin(), points.begin() + static_cast<std::ptrdiff_t>(middle) + 1});
    Copy.setControlPoints({points.begin() + static_cast<std::ptrdiff_t>(middle), points.end()});
}
