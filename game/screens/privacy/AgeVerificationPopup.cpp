/*
 * Turns the text typed into the field into an age, hands it to the privacy service and shows the
 * answer. Init starts from the stored age; later entries come through onEndEdit into SetAge and
 * ParseAge. Both routes end in ShowResult, which sets the warning and the close button together.
 */
#include "game/screens/privacy/AgeVerificationPopup.h"

#include <charconv>
#include <string>

#include "game/data/model/DBModel.h"
#include "game/screens/common/ScreenActions.h"
#include "game/screens/privacy/PrivacyTexts.h"
#include "game/services/privacy/PrivacySettingService.h"

void AgeVerificationPopup::awake() {
    BasePopup::awake();
    if (!_title) _title = _baseTitle;
    if (!_desc) _desc = FindPart<engine::Text>("Desc");
    if (!_warning) _warning = FindPart<engine::Text>("Warning");
    if (!_closeBtnText) _closeBtnText = FindPart<engine::Text>("CloseBtnText");
    if (!_inputField) _inputField = FindPart<engine::InputField>("InputField");
    if (!_closeBtn) _closeBtn = FindPart<engine::Button>("CloseBtn");
}

void AgeVerificationPopup::Init() {
    PrivacyTexts::Apply(_title, "age_verify_popup_title");
    PrivacyTexts::Apply(_desc, "age_verify_popup_desc");
    PrivacyTexts::Apply(_warning, "age_verify_popup_warning");
    PrivacyTexts::Apply(_closeBtnText, "age_verify_popup_btn");

    const PlayerPrivacySettingDTO* row = Singleton<DBModel>::I().Player.PlayerPrivacySetting.Value();
    // A missing row reads as age 0, which leaves the field empty below.
    const int age = row ? row->Age : 0;
    const bool valid = Singleton<PrivacySettingService>::I().IsValidateAge(age);
    if (_inputField) {
        _inputField->setText(age > 0 ? game::screens::WithNumber({}, age) : std::string());
    }
    // Age 0 never raises the warning here, so a player who has not answered yet sees at most a
    // disabled button; a stored positive age that the service rejects shows the warning too.
    ShowResult(valid, age > 0 && !valid);
    BasePopup::Init();
}

void AgeVerificationPopup::SetEvent() {
    if (!_inputField) return;
    _inputField->onEndEdit().subscribe([this](const std::string& text) { SetAge(text); }).addTo(lifetime());
}

std::optional<int> AgeVerificationPopup::ParseAge(std::string_view text) {
    if (text.empty()) return 0;
    int age = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), age);
    // The whole text must be consumed: "12" gives 12, while "12a" stops early and " 12" fails at
    // once, and both give nothing. "-3" parses as -3, so judging the range is left to the service.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return age;
}

void AgeVerificationPopup::SetAge(std::string_view text) {
    const std::optional<int> age = ParseAge(text);
    // Unparsable text stops at the && and never reaches the service, so this call does not touch
    // the stored age, yet the button is disabled.
    const bool valid = age && Singleton<PrivacySettingService>::I().SetAge(*age);
    ShowResult(valid, !valid);
}

void AgeVerificationPopup::ShowResult(bool valid, bool warn) {
    if (_warning) _warning->gameObject().setActive(warn);
    if (_closeBtn) _closeBtn->interactable = valid;
}
