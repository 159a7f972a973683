/*
 * Wires the terms popup: two buttons open web pages, and the agreement toggle decides whether the
 * Yes button can be tapped. What a tap on Yes does is not decided here.
 */
#include "game/screens/settings/ConfirmationOfTermsPopup.h"

#include <string>

#include "game/base/constants/GlobalWord.h"
#include "platform/url/Url.h"

void ConfirmationOfTermsPopup::awake() {
    BasePopup::awake();
    if (!_termsOfUseBtn) _termsOfUseBtn = FindPart<engine::Button>("TermsOfUseBtn");
    if (!_privacyPolicyUseBtn) _privacyPolicyUseBtn = FindPart<engine::Button>("PrivacyPolicyUseBtn");
    if (!_agreeAllToggle) _agreeAllToggle = FindPart<engine::Toggle>("AgreeAllToggle");
    if (!_yesBtn) _yesBtn = FindPart<engine::Button>("YesBtn");
    // Has to follow the searches above, because Bind skips a button or toggle that is still empty
    // and does not come back to it.
    Bind();
    if (_description) _description->setText(std::string(GlobalWord::ConfirmationOfTermsPopupDescription));
}

void ConfirmationOfTermsPopup::Bind() {
    // Pairs a button with a member function. The throttle keeps a quick double tap from opening
    // the page twice.
    const auto onTap = [this](const engine::Ref<engine::Button>& button,
                              void (ConfirmationOfTermsPopup::*fn)()) {
        if (!button) return;
        button->onClick()
            .throttleFirst(InputInterval)
            .subscribe([this, fn](engine::Unit) { (this->*fn)(); })
            .addTo(lifetime());
    };
    onTap(_termsOfUseBtn, &ConfirmationOfTermsPopup::OnClickTermsOfUse);
    onTap(_privacyPolicyUseBtn, &ConfirmationOfTermsPopup::OnClickPrivacyPolicy);
    if (_agreeAllToggle) {
        _agreeAllToggle->onValueChanged(true)
            .subscribe([this](bool on) {
                // Switching the toggle off again locks the button again. The button is looked at
                // on each change, so a template without it is tolerated.
                if (_yesBtn) _yesBtn->interactable = on;
            })
            .addTo(lifetime());
    }
}

void ConfirmationOfTermsPopup::OnClickTermsOfUse() {
    platform::Url::open(GlobalWord::TermsURL());
}

void ConfirmationOfTermsPopup::OnClickPrivacyPolicy() {
    platform::Url::open(GlobalWord::PrivacyPolicyURL());
}
