/*
 * Keeps a filtered one-line string, mirrors it into the text component and placeholder, and takes
 * part in the focus shared through UiSystem and Input. Edits pass through setText(), which reports
 * real changes; loseFocus() ends the edit and reports the final text.
 */
#include "engine/ui/widgets/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/events/UiSystem.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"

namespace engine {

std::string InputField::filter(std::string t) const {
    std::u32string cps = decodeUtf8(t);
    std::string out;
    int count = 0;
    for (char32_t c : cps) {
        if (c == U'\n' || c == U'\r') continue;  // one line
        if (digitsOnly && (c < U'0' || c > U'9')) continue;
        // The limit counts kept characters only: with digitsOnly and a limit of 2, "a1b23" gives
        // "12".
        if (characterLimit > 0 && count >= characterLimit) break;
        appendUtf8(out, c);
        ++count;
    }
    return out;
}

void InputField::refresh() {
    if (textComponent) textComponent->setText(text_);
    if (placeholder && placeholder->activeSelf() != text_.empty()) placeholder->setActive(text_.empty());
}

void InputField::setText(std::string t) {
    std::string f = filter(std::move(t));
    if (f == text_) return;
    text_ = std::move(f);
    // The widgets are updated before listeners run, so they see the new text.
    refresh();
    valueChanged_.invoke(text_);
}

void InputField::focus() {
    if (focused_ || !isInteractable()) return;
    UiSystem::setFocusedField(Ref<InputField>(this));
    focused_ = true;
    Input::setTextInputFocused(true);
}

void InputField::submitEdit(std::string t) {
    // The text is stored first because loseFocus() sends text_ to the listeners.
    setText(std::move(t));
    loseFocus();
}

void InputField::loseFocus() {
    const bool was = focused_;
    focused_ = false;
    // The shared focus is cleared only if this field still holds it, so another field's focus
    // survives.
    if (UiSystem::focusedField() == Ref<InputField>(this)) {
        UiSystem::setFocusedField({});
        Input::setTextInputFocused(false);
    }
    if (was) endEdit_.invoke(text_);
}

bool InputField::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(gameObject());
}

void InputField::onPointerClick(const PointerEvent&) {
    focus();
}

void InputField::onDisable() {
    if (focused_) loseFocus();
}

}  // namespace engine
