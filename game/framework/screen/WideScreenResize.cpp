/*
 * Compares the screen's shape with the threshold once, in awake: with the 640 x 1136 reference it
 * is 1.775, so 1536 x 2048 (1.333) matches the height.
 */
#include "game/framework/screen/WideScreenResize.h"

#include "engine/core/Screen.h"
#include "engine/ui/canvas/CanvasScaler.h"

void WideScreenResize::awake() {
    auto scaler = getComponent<engine::CanvasScaler>();
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    if (!scaler || w <= 0) return;
    if (WideScreenJudgeRate > static_cast<float>(h) / static_cast<float>(w))
        scaler->matchWidthOrHeight = 1.0f;
}
