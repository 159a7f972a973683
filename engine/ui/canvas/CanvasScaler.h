#pragma once
// Scales an overlay canvas with the screen: scale = 2^lerp(log2(w / rw), log2(h / rh), match), so
// match 0 keeps the reference width on screen and match 1 the reference height.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{640.0f, 1136.0f};
    float matchWidthOrHeight = 0.0f;

    float scaleFor(Vec2 screen) const { return scaleFactor(screen, referenceResolution, matchWidthOrHeight); }
    // Non-positive sizes give 1.
    static float scaleFactor(Vec2 screen, Vec2 reference, float match);
};

}  // namespace engine
