/*
 * Converts the safe area from pixels to anchor units and pulls both anchors of the target into
 * that range, on awake and on each later ApplySafeArea call.
 */
#include "game/framework/screen/SafeAreaBounds.h"

#include <algorithm>

#include "engine/core/Screen.h"

SafeAreaBounds::Range SafeAreaBounds::AllowedRange(engine::Rect safe, engine::Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return Range{{0.0f, 0.0f}, {1.0f, 1.0f}};
    // On a 1000 x 2000 screen with a safe area from y 100 and height 1800, y runs from 0.05 to
    // 1941 / 2000 = 0.9705. A safe area reaching the top edge gives an upper bound above 1.
    return Range{{safe.x / screen.x, safe.y / screen.y},
                 {(safe.x + safe.width) / screen.x, (safe.y + safe.height + TopMargin) / screen.y}};
}

void SafeAreaBounds::awake() {
    target = getComponent<engine::RectTransform>();
    ApplySafeArea();
}

void SafeAreaBounds::ApplySafeArea() {
    if (!target) return;
    const Range r = AllowedRange(engine::Screen::safeArea(), engine::Vec2(engine::Screen::size()));
    // Not std::clamp: the top margin can push the lower bound past the upper one on a tiny screen.
    auto clampInto = [&](engine::Vec2 v) {
        // The upper bound is applied last, so it wins if the bounds cross.
        v.x = std::min(std::max(v.x, r.min.x), r.max.x);
        v.y = std::min(std::max(v.y, r.min.y), r.max.y);
        return v;
    };
    target->setAnchors(clampInto(target->anchorMin()), clampInto(target->anchorMax()));
}
