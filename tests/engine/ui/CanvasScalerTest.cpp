#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas/CanvasScaler.h"

using engine::CanvasScaler;
using engine::Vec2;

TEST(CanvasScaler, ScaleFormula) {
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    };
    const Vec2 ref{640, 1136};
    const Case cases[] = {
        {{640, 1136}, 0.0f, 1.0f},
        {{1280, 2272}, 0.5f, 2.0f},
        {{1080, 1920}, 0.0f, 1080.0f / 640},
        {{1080, 1920}, 1.0f, 1920.0f / 1136},
        // Halfway is the geometric mean of the two ratios, not their average.
        {{1536, 2048}, 0.5f, std::sqrt((1536.0f / 640) * (2048.0f / 1136))},
        {{1536, 2048},
         0.25f,
         std::exp2(std::log2(1536.0f / 640) * 0.75f + std::log2(2048.0f / 1136) * 0.25f)},
        {{450, 800}, 2.0f, 800.0f / 1136},  // match is clamped to 0..1
        {{0, 800}, 0.0f, 1.0f},             // degenerate screens fall back to 1
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CanvasScaler::scaleFactor(c.screen, ref, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y;
}
