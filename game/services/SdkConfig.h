#pragma once
// The deployment settings the SDK services need: the ad SDK key and ad-unit ids, the attribution
// key, the policy pages and the geo service's root. They come from the deployment file
// (<assets>/config/deployment.json), each value overridable by an environment variable:
//
//   maxSdkKey VOLTKIN_MAX_SDK_KEY            tenjinApiKey     VOLTKIN_TENJIN_API_KEY
//   maxBannerId VOLTKIN_MAX_BANNER_ID        termsUrl         VOLTKIN_TERMS_URL
//   maxInterstitialId VOLTKIN_MAX_INTERSTITIAL_ID
//   maxRewardId VOLTKIN_MAX_REWARD_ID        privacyPolicyUrl VOLTKIN_PRIVACY_POLICY_URL
//   geoRoot VOLTKIN_GEO_ROOT
//
// Set hands the keys on to GlobalSdkId and GlobalWord, where the services read them. The values
// are loaded once, on first use, unless Load or Set ran before. Keys are never logged.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class SdkConfig {
public:
    struct Values {
        std::string MaxSdkKey;
        std::string MaxBannerId;
        std::string MaxInterstitialId;
        std::string MaxRewardId;
        std::string TenjinApiKey;
        std::string TermsUrl;
        std::string PrivacyPolicyUrl;
        std::string GeoRoot;
    };
    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

    static std::optional<std::string> ProcessEnv(const char* name);

    // Reads the file and applies the overrides, then Set. False when the file cannot be read or
    // is not a JSON object; the overrides still apply then.
    static bool Load(const std::filesystem::path& file, const EnvLookup& env = ProcessEnv);
    static void Set(Values values);
    // Load of the running App's <assets>/config/deployment.json, once, unless Load or Set ran.
    static void EnsureLoaded();
    static const Values& Get();

    // The geo look-up's address (the root joined with "/api/gkeae"), or "" when the root is not
    // an http or https address.
    static std::string GeoLookUpUrl();

    // Forgets everything (tests): the next use loads again.
    static void Reset();
};
