/*
 * Turns screen and reference sizes into a single canvas scale.
 */
#include "engine/ui/canvas/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::scaleFactor(Vec2 screen, Vec2 reference, float match) {
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
    // A width ratio of 2 and a height ratio of 0.5 at match 0.5 give exponent 0, so scale 1.
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace engine
