#pragma once
// An on/off widget: a click flips isOn. onValueChanged listeners get the new value; with
// emitCurrent they also get the current value at once when added.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/events/PointerEventHandler.h"
#include "engine/ui/events/UiSignal.h"

namespace engine {

class GameObject;

class Toggle : public Component, public PointerEventHandler {
public:
    bool interactable = true;
    // Optional object shown while on (the check mark).
    Ref<GameObject> graphic;

    bool isOn() const { return isOn_; }
    // Notifies only when the value changes.
    void setIsOn(bool on);
    // Sets without notifying (initial state from saved settings).
    void setIsOnWithoutNotify(bool on);

    // New values; with emitCurrent a subscription first gets the current value at once.
    Observable<bool> onValueChanged(bool emitCurrent = false) const;
    UiSignal<bool>& valueChangedSignal() { return changed_; }
    void removeAllListeners() { changed_.removeAllListeners(); }

    bool isInteractable() const;
    bool acceptsPointer() const override { return isInteractable(); }
    void onPointerClick(const PointerEvent&) override;

private:
    void showGraphic();
    bool isOn_ = false;
    UiSignal<bool> changed_;
};

}  // namespace engine
