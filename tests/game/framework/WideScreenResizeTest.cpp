/*
 * Checks that a canvas switches to matching height on screens relatively wider than the reference.
 * The scaler is read right after the hierarchy is built, with no frame stepped.
 */
#include <gtest/gtest.h>

#include "PopupHarness.h"
#include "engine/core/Prefab.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "game/framework/screen/WideScreenResize.h"

namespace {

TEST(WideScreenResizeTest, ScreensWiderThanTheReferenceMatchHeight) {
    struct Case {
        const char* what;
        engine::IVec2 screen;
        bool scaler;
        float expectMatch;
    };
    // The ratio is height over width: 1136 / 640 = 1.775 is the limit, and 2048 / 1536 = 1.33
    // falls below it. The starting 0.25 shows whether the value was touched.
    const Case cases[] = {
        {"phone 1080 x 1920 (1.78) keeps its setting", {1080, 1920}, true, 0.25f},
        {"reference 640 x 1136 keeps its setting", {640, 1136}, true, 0.25f},
        {"tablet 1536 x 2048 (1.33) matches height", {1536, 2048}, true, 1.0f},
        {"no scaler: nothing to change", {1536, 2048}, false, 0.0f},
    };
    FrameworkHarness h;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.Start(c.screen);
        engine::Ref<engine::CanvasScaler> scaler;
        // The scaler is added after the resize component, so that component must not look for it
        // until the whole hierarchy is built.
        engine::buildHierarchy([&] {
            auto go = engine::GameObject::create("Canvas");
            go->addComponent<engine::Canvas>();
            go->addComponent<WideScreenResize>();
            if (c.scaler) {
                scaler = go->addComponent<engine::CanvasScaler>();
                scaler->matchWidthOrHeight = 0.25f;
            }
            return go;
        });
        if (c.scaler) {
            EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.expectMatch);
        }
    }
    h.Stop();
}

}  // namespace
