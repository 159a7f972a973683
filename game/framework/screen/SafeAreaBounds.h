#pragma once
// Keeps a UI rectangle inside the screen's safe area: when created, its anchors are clamped into
// the safe area expressed in 0..1 screen units, with the top bound reaching TopMargin pixels
// beyond the top of the safe area. Later changes of the safe area are not followed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/canvas/RectTransform.h"

class SafeAreaBounds : public engine::Component {
public:
    static constexpr float TopMargin = 41.0f;

    engine::Ref<engine::RectTransform> target;

    void ApplySafeArea();
    // The allowed anchor range for a safe area on a W x H screen (bottom-left origin): x in
    // min.x..max.x, y in min.y..max.y. A non-positive screen size allows 0..1.
    struct Range {
        engine::Vec2 min;
        engine::Vec2 max;
    };
    static Range AllowedRange(engine::Rect safeArea, engine::Vec2 screen);

protected:
    void awake() override;
};
