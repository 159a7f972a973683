/*
 * Looks a text up by its key in the privacy parameter service and writes it to the label.
 */
#include "game/screens/privacy/PrivacyTexts.h"

#include "game/services/privacy/PrivacySettingParamService.h"

std::string PrivacyTexts::Get(std::string_view key) {
    return Singleton<PrivacySettingParamService>::I().GetString(key);
}

void PrivacyTexts::Apply(const engine::Ref<engine::Text>& label, std::string_view key) {
    if (label) label->setText(Get(key));
}
