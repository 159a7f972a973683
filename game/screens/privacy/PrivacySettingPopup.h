#pragma once
// The privacy settings reached from the settings popup: the policy and terms pages, and the
// account-deletion, do-not-sell and age popups where the region's rules offer them, opened over it.
#include <string>
#include <string_view>

#include "game/framework/popup/BasePopup.h"

class PrivacySettingPopup : public BasePopup {
public:
    static constexpr std::string_view ClassName = "PrivacySettingPopup";

    engine::Ref<engine::Button> _privacyPolicyBtn;
    engine::Ref<engine::Button> _termsOfUseBtn;
    engine::Ref<engine::Button> _accountDeleteBtn;
    engine::Ref<engine::Button> _doNotSellBtn;
    engine::Ref<engine::Button> _ageVerificationBtn;
    engine::Ref<engine::Button> _contactUsBtn;
    engine::Ref<engine::Text> _userId;

    void Init() override;
    void Show(std::function<void()> ShowCB = {}) override;

    void ShowAccountDeletePopup();
    void ShowDoNotSellPopup();
    void ShowAgeVerificationPopup();
    void CopyIdfa();

    const std::string& UserId() const { return userIdValue_; }

protected:
    void awake() override;
    void Bind() override;

private:
    std::string userIdValue_;
};
