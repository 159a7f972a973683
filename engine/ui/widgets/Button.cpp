/*
 * Passes a pointer click on to the listeners only while the button, its object and its canvas
 * groups allow it.
 */
#include "engine/ui/widgets/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/canvas/CanvasGroup.h"

namespace engine {

bool Button::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(gameObject());
}

void Button::onPointerClick(const PointerEvent&) {
    if (isInteractable()) onClick_.invoke();
}

}  // namespace engine
