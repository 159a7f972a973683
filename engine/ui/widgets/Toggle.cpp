/*
 * Keeps a boolean and an optional graphic's visibility in step and signals changes. Clicks go
 * through the same setter as code, once the interactable checks pass.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/canvas/CanvasGroup.h"

namespace engine {

void Toggle::showGraphic() {
    if (graphic && graphic->activeSelf() != isOn_) graphic->setActive(isOn_);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // Updated before the signal, so listeners find the graphic already matching.
    showGraphic();
    changed_.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

Observable<bool> Toggle::onValueChanged(bool emitCurrent) const {
    auto changes = changed_.asObservable();
    if (!emitCurrent) return changes;
    // Tested at each subscription, since the returned observable can outlive the toggle. The
    // current value is read then too, not when onValueChanged is called.
    Ref<Toggle> self(const_cast<Toggle*>(this));
    return Observable<bool>(
        [changes, self](Observable<bool>::OnNext next, Observable<bool>::OnCompleted done) {
            if (self) next(self->isOn());
            return changes.subscribe(std::move(next), std::move(done));
        });
}

bool Toggle::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(gameObject());
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (isInteractable()) setIsOn(!isOn_);
}

}  // namespace engine
