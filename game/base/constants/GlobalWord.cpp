/*
 * Keeps one process-wide set of deployment texts, which the getters return by reference.
 */
#include "game/base/constants/GlobalWord.h"

#include <utility>

namespace {
GlobalWord::Deployment& Values() {
    static GlobalWord::Deployment values;
    return values;
}
}  // namespace

void GlobalWord::Configure(Deployment values) {
    // Replaces every field at once, so one the caller left unset becomes empty.
    Values() = std::move(values);
}
const std::string& GlobalWord::TENJIN_API_KEY() {
    return Values().TenjinApiKey;
}
const std::string& GlobalWord::TermsURL() {
    return Values().TermsUrl;
}
const std::string& GlobalWord::PrivacyPolicyURL() {
    return Values().PrivacyPolicyUrl;
}
