#pragma once
// The privacy-policy consent shown at start-up; its close button is the accept button. Texts come
// from the privacy parameters, the most specific of key_CC_RR, key_CC, key (with "_update" for a
// policy shown before).
#include <string>
#include <string_view>

#include "game/framework/popup/BasePopup.h"

class PrivacyPolicyConsentPopup : public BasePopup {
public:
    static constexpr std::string_view ClassName = "PrivacyPolicyConsentPopup";

    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _desc;
    engine::Ref<engine::Text> _acceptBtnText;

    using BasePopup::Init;
    void Init(bool isFirstDisplay, const std::string& countryCode, const std::string& regionCode);
    PrivacyPolicyConsentPopup& Popup() { return *this; }

    static std::string GetTextString(bool isFirstDisplay, std::string_view key,
                                     const std::string& countryCode, const std::string& regionCode);

protected:
    void awake() override;
};
