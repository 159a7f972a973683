/*
 * Fills the consent popup's three labels with the most specific text found for the given country
 * and region. Each label is resolved on its own through GetTextString, so a regional title can
 * stand above a general description.
 */
#include "game/screens/privacy/PrivacyPolicyConsentPopup.h"

#include "game/screens/privacy/PrivacyTexts.h"

void PrivacyPolicyConsentPopup::awake() {
    BasePopup::awake();
    if (!_title) _title = _baseTitle;
    if (!_desc) _desc = FindPart<engine::Text>("Desc");
    if (!_acceptBtnText) _acceptBtnText = FindPart<engine::Text>("AcceptBtnText");
}

void PrivacyPolicyConsentPopup::Init(bool isFirstDisplay, const std::string& countryCode,
                                     const std::string& regionCode) {
    const auto set = [&](const engine::Ref<engine::Text>& label, std::string_view key) {
        if (label) label->setText(GetTextString(isFirstDisplay, key, countryCode, regionCode));
    };
    set(_title, "privacy_policy_popup_title");
    set(_desc, "privacy_policy_popup_desc");
    set(_acceptBtnText, "privacy_policy_popup_btn");
    BasePopup::Init();
}

std::string PrivacyPolicyConsentPopup::GetTextString(bool isFirstDisplay, std::string_view key,
                                                     const std::string& countryCode,
                                                     const std::string& regionCode) {
    // For key "k" on a repeat display with country US and region CA, the lookups are
    // k_update_US_CA, k_update_US and k_update, and the first non-empty text wins. The plain "k"
    // is not tried in that case.
    const std::string base = isFirstDisplay ? std::string(key) : std::string(key) + "_update";
    for (const std::string& candidate :
         {base + "_" + countryCode + "_" + regionCode, base + "_" + countryCode, base}) {
        std::string text = PrivacyTexts::Get(candidate);
        if (!text.empty()) return text;
    }
    // With no text under any candidate the label is set to an empty string, which replaces
    // whatever the template held.
    return {};
}
