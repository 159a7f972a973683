#pragma once
// The deployment settings the SDK services need: the ad SDK key and ad-unit ids, the attribution
// key, the policy pages and the geo service's root. A view on the run's DeploymentConfig, which
// reads the file, applies the environment overrides and checks each value's form.
//
// The keys reach GlobalSdkId and GlobalWord, where the services read them: on first use unless
// start-up handed them over already, or at once through Set and Load. Keys are never logged.
#include <filesystem>
#include <string>

#include "game/deployment/DeploymentConfig.h"

class SdkConfig {
public:
    // The SDK settings are these fields of the run's settings: MaxSdkKey, MaxBannerId,
    // MaxInterstitialId, MaxRewardId, TenjinApiKey, TermsUrl, PrivacyPolicyUrl and GeoRoot.
    using Values = DeploymentConfig;
    using EnvLookup = DeploymentConfig::EnvLookup;

    // DeploymentConfig::Load of the file as the run's settings, then the keys handed over.
    static void Load(const std::filesystem::path& file, const EnvLookup& env = DeploymentConfig::ProcessEnv);
    // Replaces the run's settings (tests start from a copy of Get()) and hands the keys over.
    static void Set(Values values);
    // Hands the run's keys over unless that happened already.
    static void EnsureLoaded();
    // The run's settings, after EnsureLoaded.
    static const Values& Get();

    // The geo look-up's address (the root joined with "/api/gkeae"), or "" when the root is not
    // one DeploymentConfig accepts.
    static std::string GeoLookUpUrl();

    // Forgets the run's settings and the handed-over keys (tests): the next use loads again.
    static void Reset();
};
