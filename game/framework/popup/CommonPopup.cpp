/*
 * Fills the template's texts and switches its buttons. The longer Init forms run the shorter ones
 * first, so each adds only its own label and button. Template parts left empty are skipped.
 */
#include "game/framework/popup/CommonPopup.h"

#include "engine/core/GameObject.h"

namespace {

void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

template <class C>
void setActive(const engine::Ref<C>& c, bool on) {
    if (c) c->gameObject().setActive(on);
}

}  // namespace

void CommonPopup::Init(const std::string& title, const std::string& desc) {
    BasePopup::Init();
    setText(_baseTitle, title);
    setText(_description, desc);
}

void CommonPopup::Init(const std::string& title, const std::string& desc, const std::string& yes) {
    Init(title, desc);
    setText(_yesTxt, yes);
    setActive(_yesBtn, true);
}

void CommonPopup::Init(const std::string& title, const std::string& desc, const std::string& yes,
                       const std::string& no) {
    Init(title, desc, yes);
    setText(_noTxt, no);
    setActive(_noBtn, true);
    // The shorter forms here leave the close button alone, so only this two-answer form overrides
    // the template's setting for it.
    setActive(_closeBtn, false);
}

void CommonPopup::HideCloseBtn() {
    setActive(_closeBtn, false);
}
