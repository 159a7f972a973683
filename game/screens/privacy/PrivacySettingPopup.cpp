/*
 * Runs the privacy menu: Init decides which optional buttons are shown, Bind gives the buttons
 * their actions, and those actions open a URL, a mail or one of three child popups. Children are
 * created through the privacy manager's own stack, so opening one does not close this popup. The
 * id read in Init is kept in userIdValue_ for both the label and CopyIdfa. A button the template
 * lacks is passed over by the helpers.
 */
#include "game/screens/privacy/PrivacySettingPopup.h"

#include "game/base/constants/GlobalWord.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/screens/privacy/AccountDeletePopup.h"
#include "game/screens/privacy/AgeVerificationPopup.h"
#include "game/screens/privacy/DoNotSellPopup.h"
#include "game/screens/privacy/PrivacySettingManager.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/PrivacySettingParamService.h"
#include "game/services/privacy/PrivacySettingService.h"
#include "platform/device/Device.h"
#include "platform/url/Url.h"

namespace {

void ShowIf(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().setActive(shown);
}

// Some handlers capture the popup's this, so the subscription must not outlive the popup; adding
// it to the owner's lifetime ties the two together.
void OnClick(const engine::Ref<engine::Button>& button, const engine::Component& owner,
             std::function<void()> fn) {
    if (!button) return;
    button->onClick().subscribe([fn = std::move(fn)](engine::Unit) { fn(); }).addTo(owner.lifetime());
}

template <class T>
void OpenChild() {
    auto manager = QFPopupManager::I();
    // Three things can be absent here: the popup manager, its privacy manager, or a usable
    // template for T. In each case the click opens nothing.
    auto privacy = manager ? manager->PrivacySetting() : engine::Ref<PrivacySettingManager>();
    if (!privacy) return;
    // The empty path makes Create fall back to T::ClassName, so OpenChild<DoNotSellPopup> loads
    // the template "DoNotSellPopup" and T must declare ClassName.
    auto popup = privacy->Create<T>("");
    if (!popup) return;
    // Init comes before Show so that the texts and the close button's state are set by the time
    // the popup is shown.
    popup->Init();
    // The qualified call goes straight to BasePopup's version, so an override of Show in T would
    // not run.
    popup->BasePopup::Show();
}

}  // namespace

void PrivacySettingPopup::awake() {
    BasePopup::awake();
    const auto button = [this](const char* name) { return FindPart<engine::Button>(name); };
    if (!_privacyPolicyBtn) _privacyPolicyBtn = button("PrivacyPolicyBtn");
    if (!_termsOfUseBtn) _termsOfUseBtn = button("TermsOfUseBtn");
    if (!_accountDeleteBtn) _accountDeleteBtn = button("AccountDeleteBtn");
    if (!_doNotSellBtn) _doNotSellBtn = button("DoNotSellBtn");
    if (!_ageVerificationBtn) _ageVerificationBtn = button("AgeVerificationBtn");
    if (!_contactUsBtn) _contactUsBtn = button("ContactUsBtn");
    if (!_userId) _userId = FindPart<engine::Text>("UserId");
    if (!_closeBtn) _closeBtn = button("CloseBtn");
}

void PrivacySettingPopup::Init() {
    auto& privacy = Singleton<PrivacySettingService>::I();
    // Visibility is set both ways, so running Init again brings back a button that was hidden once
    // the service's answer changes.
    ShowIf(_accountDeleteBtn, privacy.IsShowAccountDelete());
    ShowIf(_doNotSellBtn, privacy.IsShowDoNotSell());
    ShowIf(_ageVerificationBtn, privacy.IsShowAgeVerifyOptout());
    userIdValue_ = privacy.GetAccountDataDeletionRequestID();
    if (_userId) _userId->setText(userIdValue_);
    // The contact button follows a privacy parameter instead of an answer from the privacy
    // service.
    ShowIf(_contactUsBtn,
           Singleton<PrivacySettingParamService>::I().GetBool("privacy_setting_contact_us_btn_enable"));
    BasePopup::Init();
}

void PrivacySettingPopup::Bind() {
    // The address is fetched inside the handler, at each click, so a value that changes after
    // binding is still picked up.
    OnClick(_termsOfUseBtn, *this, [] { platform::Url::open(GlobalWord::TermsURL()); });
    OnClick(_privacyPolicyBtn, *this, [] { platform::Url::open(GlobalWord::PrivacyPolicyURL()); });
    OnClick(_accountDeleteBtn, *this, [this] { ShowAccountDeletePopup(); });
    OnClick(_doNotSellBtn, *this, [this] { ShowDoNotSellPopup(); });
    OnClick(_ageVerificationBtn, *this, [this] { ShowAgeVerificationPopup(); });
    OnClick(_contactUsBtn, *this, [] { Singleton<PrivacySettingService>::I().OpenContactUsMailer(); });
}

// The event is sent after the base call, once for each Show, and is skipped when there is no
// analytics service. ShowCB has been moved from by then and must not be used after that call.
void PrivacySettingPopup::Show(std::function<void()> ShowCB) {
    BasePopup::Show(std::move(ShowCB));
    if (auto analytics = Service::Analytics()) analytics->SendEvent("Privacy:OpenPrivacyPopup");
}

void PrivacySettingPopup::ShowAccountDeletePopup() {
    OpenChild<AccountDeletePopup>();
}

void PrivacySettingPopup::ShowDoNotSellPopup() {
    OpenChild<DoNotSellPopup>();
}

// The child changes the age through the service; this popup's buttons are not refreshed when it
// closes, since only Init sets their visibility.
void PrivacySettingPopup::ShowAgeVerificationPopup() {
    OpenChild<AgeVerificationPopup>();
}

// What reaches the clipboard is the deletion-request id that Init stored, not a fresh lookup, so
// Init has to run first.
void PrivacySettingPopup::CopyIdfa() {
    platform::Device::clipboardSet(userIdValue_);
}
