/*
 * Shows the sharing choice as a toggle and passes each change to the privacy service. The toggle
 * is the inverse of the stored flag: on is stored as do-not-sell false, off as true. The service,
 * not the toggle, decides whether the close button is usable, and it is asked again in Init and
 * after each change.
 */
#include "game/screens/privacy/DoNotSellPopup.h"

#include "game/screens/privacy/PrivacyTexts.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/PrivacySettingService.h"

void DoNotSellPopup::awake() {
    BasePopup::awake();
    if (!_title) _title = _baseTitle;
    if (!_desc) _desc = FindPart<engine::Text>("Desc");
    if (!_toggleText) _toggleText = FindPart<engine::Text>("ToggleText");
    if (!_closeBtnText) _closeBtnText = FindPart<engine::Text>("CloseBtnText");
    if (!_toggle) _toggle = FindPart<engine::Toggle>("Toggle");
    if (!_closeBtn) _closeBtn = FindPart<engine::Button>("CloseBtn");
}

void DoNotSellPopup::Init() {
    PrivacyTexts::Apply(_title, "do_not_sell_popup_title");
    PrivacyTexts::Apply(_desc, "do_not_sell_popup_desc");
    PrivacyTexts::Apply(_toggleText, "do_not_sell_popup_toggle");
    PrivacyTexts::Apply(_closeBtnText, "do_not_sell_popup_btn");
    // Set without notifying, so that merely showing the stored choice does not run OnChangeToggle,
    // which would store it again and could send an event.
    if (_toggle) _toggle->setIsOnWithoutNotify(!Singleton<PrivacySettingService>::I().IsDoNotSell());
    UpdateCloseBtn();
    BasePopup::Init();
}

void DoNotSellPopup::SetEvent() {
    if (!_toggle) return;
    _toggle->onValueChanged(false).subscribe([this](bool isOn) { OnChangeToggle(isOn); }).addTo(lifetime());
}

void DoNotSellPopup::OnChangeToggle(bool isOn) {
    if (isOn) {
        if (auto analytics = Service::Analytics()) analytics->SendEvent("Privacy:DoNotSellOrShare");
    }
    // The choice is stored before the button is refreshed, because UpdateCloseBtn reads the
    // service; the other order would show the state of the previous choice.
    Singleton<PrivacySettingService>::I().SetIsDoNotSellOrShare(!isOn);
    UpdateCloseBtn();
}

void DoNotSellPopup::UpdateCloseBtn() {
    if (_closeBtn)
        _closeBtn->interactable = !Singleton<PrivacySettingService>::I().IsPlayDisableByShareMyData();
}
