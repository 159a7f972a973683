#pragma once
// Something a canvas draws: a colour (alpha included) and whether the pointer can hit it. A
// graphic with alpha 0 still hits: a full-screen invisible image is a valid button or blocker.
#include "engine/anim/AlphaTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class Graphic : public Component, public AlphaTarget {
public:
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    Ref<RectTransform> rectTransform() const;
    // The alpha as drawn: colour alpha times the enclosing canvas groups.
    float drawnAlpha() const;

    float animatedAlpha() const override { return color.a; }
    void setAnimatedAlpha(float a) override { color.a = a; }
};

}  // namespace engine
