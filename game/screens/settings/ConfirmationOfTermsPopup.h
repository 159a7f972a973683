#pragma once
// Asks the player to agree to the terms of use and the privacy policy; the yes button confirms and
// is usable only while the agree toggle is on.
#include "engine/ui/widgets/Toggle.h"
#include "game/framework/popup/BasePopup.h"

class ConfirmationOfTermsPopup : public BasePopup {
public:
    static constexpr double InputInterval = 0.5;

    engine::Ref<engine::Button> _termsOfUseBtn;
    engine::Ref<engine::Button> _privacyPolicyUseBtn;
    engine::Ref<engine::Toggle> _agreeAllToggle;

    void Bind() override;
    void OnClickTermsOfUse();
    void OnClickPrivacyPolicy();

protected:
    void awake() override;
};
