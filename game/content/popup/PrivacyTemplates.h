#pragma once
// The privacy popup templates, registered at "BuildIn/Prefabs/Popup/PrivacySetting/<name>" and
// opened by the privacy popups' own manager. Parts besides the PopupFrame ones ("Title" is
// also the popups' _title):
//
//   PrivacyPolicyConsentPopupAnd   Desc (rich text with clickable links), CloseBtn/AcceptBtnText
//   AgeVerificationPopup           Desc, InputField (digits), Warning (hidden), CloseBtn/CloseBtnText
//   DoNotSellPopup                 Desc, Toggle/ToggleText, CloseBtn/CloseBtnText
//   PrivacySettingPopup            PrivacyPolicyBtn, TermsOfUseBtn, AccountDeleteBtn, DoNotSellBtn,
//                                  AgeVerificationBtn, ContactUsBtn, UserId, CloseBtn
//   AccountDeletePopup             Desc, UserId, DataDeletionRequestBtn, CloseBtn/CloseBtnText
//
// The close button is the popups' confirm / accept button. Their texts come from the privacy
// parameters at run time; the templates carry none.
#include <array>
#include <string_view>

namespace game::content {

class PrivacyTemplates {
public:
    static constexpr std::array<std::string_view, 5> Names = {
        "PrivacyPolicyConsentPopupAnd", "AgeVerificationPopup", "DoNotSellPopup",
        "PrivacySettingPopup",          "AccountDeletePopup",
    };

    static void Register();
};

}  // namespace game::content
