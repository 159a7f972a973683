/*
 * Reads a graphic's rect and effective alpha afresh on each call, so changes to canvas groups need
 * no notification.
 */
#include "engine/ui/graphics/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine {

Ref<RectTransform> Graphic::rectTransform() const {
    return getComponent<RectTransform>();
}

float Graphic::drawnAlpha() const {
    return color.a * CanvasGroup::alphaAt(gameObject());
}

}  // namespace engine
