#include "game/services/config/SdkConfig.h"

#include <optional>
#include <string_view>
#include <utility>

#include "game/base/constants/GlobalSdkId.h"
#include "game/base/constants/GlobalWord.h"
#include "game/services/config/DeploymentSetup.h"

namespace {

constexpr std::string_view kGeoPath = "api/gkeae";

// Unconditional: Load and Set replace whatever was handed over before.
void HandOver(const DeploymentConfig& c) {
    GlobalSdkId::Configure({c.MaxSdkKey, c.MaxBannerId, c.MaxInterstitialId, c.MaxRewardId});
    GlobalWord::Configure({c.TenjinApiKey, c.TermsUrl, c.PrivacyPolicyUrl});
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
    // The start-up's own hand-over rule, so whichever runs first decides.
    DeploymentSetup::HandOverKeys(DeploymentConfig::Current());
}

const SdkConfig::Values& SdkConfig::Get() {
    EnsureLoaded();
    return DeploymentConfig::Current();
}

std::string SdkConfig::GeoLookUpUrl() {
    // Set may bring a root the file check never saw.
    const std::optional<std::string> root = DeploymentConfig::ParseRoot(Get().GeoRoot);
    if (!root) return {};
    return *root + std::string(kGeoPath);  // the root ends with '/'
}

void SdkConfig::Reset() {
    DeploymentConfig::ResetCurrent();
    GlobalSdkId::Configure({});
    GlobalWord::Configure({});
}
