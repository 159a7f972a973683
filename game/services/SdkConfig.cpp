/*
 * Makes one deployment configuration current and copies its ad ids and words into the global
 * holders GlobalSdkId and GlobalWord. Load and Set copy unconditionally; EnsureLoaded, run by each
 * Get, copies only into a holder that is still empty, so the order of start-up and first read does
 * not matter.
 */
#include "game/services/SdkConfig.h"

#include <optional>
#include <string_view>
#include <utility>

#include "game/framework/constants/GlobalSdkId.h"
#include "game/framework/constants/GlobalWord.h"

namespace {

constexpr std::string_view kGeoPath = "api/gkeae";

void HandOverAdIds(const DeploymentConfig& c) {
    GlobalSdkId::Configure({c.MaxSdkKey, c.MaxBannerId, c.MaxInterstitialId, c.MaxRewardId});
}

void HandOverWords(const DeploymentConfig& c) {
    GlobalWord::Configure({c.TenjinApiKey, c.TermsUrl, c.PrivacyPolicyUrl});
}

void HandOver(const DeploymentConfig& c) {
    HandOverAdIds(c);
    HandOverWords(c);
}

}  // namespace

void SdkConfig::Load(const std::filesystem::path& file, const EnvLookup& env) {
    DeploymentConfig::SetCurrent(DeploymentConfig::Load(file, env));
    HandOver(DeploymentConfig::Current());
}

void SdkConfig::Set(Values values) {
    DeploymentConfig::SetCurrent(std::move(values));
    HandOver(DeploymentConfig::Current());
}

void SdkConfig::EnsureLoaded() {
    // The same rule as the start-up's hand-over, so whichever runs first decides.
    const DeploymentConfig& c = DeploymentConfig::Current();
    // One value present is enough to leave the whole group alone, so ids already configured are
    // not overwritten.
    if (GlobalSdkId::MaxSdkKey().empty() && GlobalSdkId::MaxBannerId().empty() &&
        GlobalSdkId::MaxInterstitialId().empty() && GlobalSdkId::MaxRewardId().empty()) {
        HandOverAdIds(c);
    }
    if (GlobalWord::TENJIN_API_KEY().empty() && GlobalWord::TermsURL().empty() &&
        GlobalWord::PrivacyPolicyURL().empty()) {
        HandOverWords(c);
    }
}

const SdkConfig::Values& SdkConfig::Get() {
    EnsureLoaded();
    return DeploymentConfig::Current();
}

std::string SdkConfig::GeoLookUpUrl() {
    // Set may bring a root the file check never saw.
    const std::optional<std::string> root = DeploymentConfig::ParseRoot(Get().GeoRoot);
    // A root that does not parse yields an empty URL, which callers must expect.
    if (!root) return {};
    return *root + std::string(kGeoPath);  // the root ends with '/'
}

// Empties both holders as well, so the next Get fills them again from the configuration current by
// then.
void SdkConfig::Reset() {
    DeploymentConfig::ResetCurrent();
    GlobalSdkId::Configure({});
    GlobalWord::Configure({});
}
