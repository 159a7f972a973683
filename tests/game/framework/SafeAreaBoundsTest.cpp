/*
 * Checks that a panel's anchors are pulled inside the screen's safe area. Each case starts the
 * harness with a screen size and insets, builds a panel with given anchors plus the component, and
 * compares the anchors straight after the build, with no frame stepped.
 */
#include <gtest/gtest.h>

#include "PopupHarness.h"
#include "engine/core/Prefab.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/UiTestApi.h"
#include "game/framework/screen/SafeAreaBounds.h"

namespace {

using engine::Vec2;

TEST(SafeAreaBoundsTest, AnchorsAreClampedIntoTheSafeAreaWithTheTopMargin) {
    struct Case {
        const char* what;
        engine::IVec2 screen;
        engine::Insets insets;  // left, right, top, bottom
        Vec2 min, max;          // the target's anchors before
        Vec2 expectMin, expectMax;
    };
    // Expected values are pixels divided by the screen size. With insets of 60 left and right on
    // 1080, the edges are 60 and 1080 - 60 = 1020. The extra 41 applies to the top edge alone; the
    // bottom stays at 30 / 2340.
    const Case cases[] = {
        {"notch at the top: the top anchor comes down to (2250 + 41) / 2340",
         {1080, 2340},
         {0, 0, 90, 0},
         {0, 0},
         {1, 1},
         {0, 0},
         {1, 2291.0f / 2340.0f}},
        {"insets on every side",
         {1080, 2340},
         {60, 60, 90, 30},
         {0, 0},
         {1, 1},
         {60.0f / 1080.0f, 30.0f / 2340.0f},
         {1020.0f / 1080.0f, 2291.0f / 2340.0f}},
        {"anchors already inside stay",
         {1080, 2340},
         {0, 0, 90, 0},
         {0.2f, 0.3f},
         {0.8f, 0.7f},
         {0.2f, 0.3f},
         {0.8f, 0.7f}},
        {"no insets: the margin reaches past the screen, nothing moves",
         {1080, 1920},
         {},
         {0, 0},
         {1, 1},
         {0, 0},
         {1, 1}},
    };
    FrameworkHarness h;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.Start(c.screen, c.insets);
        auto canvas = engine::GameObject::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        auto panel = engine::buildHierarchy([&] {
            auto go = engine::ui::createObject("Panel", canvas->transform().ref());
            // Set before the component is added, so it works on the case's anchors and not on the
            // defaults.
            go->getComponent<engine::RectTransform>()->setAnchors(c.min, c.max);
            go->addComponent<SafeAreaBounds>();
            return go;
        });
        auto rt = panel->getComponent<engine::RectTransform>();
        EXPECT_NEAR(rt->anchorMin().x, c.expectMin.x, 1e-5);
        EXPECT_NEAR(rt->anchorMin().y, c.expectMin.y, 1e-5);
        EXPECT_NEAR(rt->anchorMax().x, c.expectMax.x, 1e-5);
        EXPECT_NEAR(rt->anchorMax().y, c.expectMax.y, 1e-5);
    }
    EXPECT_NEAR(2291.0f / 2340.0f, 0.979f, 5e-4);
    h.Stop();
}

}  // namespace
