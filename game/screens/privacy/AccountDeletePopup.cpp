/*
 * Fills the popup's labels from the privacy texts, shows the player's deletion-request id and
 * wires the request button to the deletion mail. References already set are kept; awake looks up
 * by name only those still empty.
 */
#include "game/screens/privacy/AccountDeletePopup.h"

#include "game/screens/privacy/PrivacyTexts.h"
#include "game/services/privacy/PrivacySettingService.h"

void AccountDeletePopup::awake() {
    BasePopup::awake();
    if (!_title) _title = _baseTitle;
    if (!_desc) _desc = FindPart<engine::Text>("Desc");
    if (!_userId) _userId = FindPart<engine::Text>("UserId");
    if (!_closeBtnText) _closeBtnText = FindPart<engine::Text>("CloseBtnText");
    if (!_dataDeletionRequestBtn)
        _dataDeletionRequestBtn = FindPart<engine::Button>("DataDeletionRequestBtn");
    if (!_closeBtn) _closeBtn = FindPart<engine::Button>("CloseBtn");
}

void AccountDeletePopup::Init() {
    PrivacyTexts::Apply(_title, "account_delete_pop_title");
    PrivacyTexts::Apply(_desc, "account_delete_pop_desc");
    PrivacyTexts::Apply(_closeBtnText, "account_delete_pop_back_btn");
    // The id goes on its own line below a fixed label: an id of 42 shows as "PlayerID" with "42"
    // beneath it.
    if (_userId)
        _userId->setText("PlayerID\n" +
                         Singleton<PrivacySettingService>::I().GetAccountDataDeletionRequestID());
    BasePopup::Init();
}

void AccountDeletePopup::Bind() {
    if (!_dataDeletionRequestBtn) return;
    // The handler captures nothing and reaches the service at click time; the subscription belongs
    // to the popup's lifetime.
    _dataDeletionRequestBtn->onClick()
        .subscribe([](engine::Unit) { Singleton<PrivacySettingService>::I().OpenDeleteAllMyDataMailer(); })
        .addTo(lifetime());
}
