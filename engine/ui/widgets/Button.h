#pragma once
// A clickable widget: a press and a release on it (hit-tested on its graphics) is a click,
// delivered in the UI-events phase to onClick() listeners in subscription order. A button that is
// not interactable (itself or through a CanvasGroup) still blocks the pointer but gets no click.
#include "engine/core/Component.h"
#include "engine/ui/events/PointerEventHandler.h"
#include "engine/ui/events/UiSignal.h"

namespace engine {

class Button : public Component, public PointerEventHandler {
public:
    bool interactable = true;

    // The click stream (subscribe, then addTo the owner), or the signal for plain listeners.
    Observable<Unit> onClick() const { return onClick_.asObservable(); }
    UiSignal<>& clickSignal() { return onClick_; }
    void removeAllListeners() { onClick_.removeAllListeners(); }

    // Interactable here and in every enclosing canvas group, and active and enabled.
    bool isInteractable() const;
    bool acceptsPointer() const override { return isInteractable(); }
    void onPointerClick(const PointerEvent&) override;

private:
    UiSignal<> onClick_;
};

}  // namespace engine
