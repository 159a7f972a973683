#pragma once
// A one-line text entry. A click focuses it (the keyboard then belongs to it, see
// Input::textInputFocused); editing ends on Enter or when focus is lost, and onEndEdit gets the
// final text. With digitsOnly, anything but 0-9 is dropped from what is entered. Windowed editing
// goes through the renderer's ImGui field (submitEdit); headless tests use ui::endEdit.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/events/PointerEventHandler.h"
#include "engine/ui/events/UiSignal.h"

namespace engine {

class Text;
class GameObject;

class InputField : public Component, public PointerEventHandler {
public:
    bool interactable = true;
    bool digitsOnly = false;
    int characterLimit = 0;  // 0: none (counted in code points)
    Ref<Text> textComponent;
    Ref<GameObject> placeholder;

    const std::string& text() const { return text_; }
    // Filtered by digitsOnly and characterLimit; does not raise onEndEdit.
    void setText(std::string t);
    Observable<std::string> onEndEdit() const { return endEdit_.asObservable(); }
    Observable<std::string> onValueChanged() const { return valueChanged_.asObservable(); }
    UiSignal<std::string>& endEditSignal() { return endEdit_; }
    UiSignal<std::string>& valueChangedSignal() { return valueChanged_; }

    bool focused() const { return focused_; }
    void focus();
    // Ends editing with `text` (filtered) and raises onEndEdit.
    void submitEdit(std::string text);
    // Ends editing with the current text.
    void loseFocus();

    std::string filter(std::string t) const;
    bool isInteractable() const;
    bool acceptsPointer() const override { return isInteractable(); }
    void onPointerClick(const PointerEvent&) override;

protected:
    void onDisable() override;

private:
    void refresh();
    std::string text_;
    bool focused_ = false;
    UiSignal<std::string> endEdit_;
    UiSignal<std::string> valueChanged_;
};

}  // namespace engine
