#pragma once
// The deployment settings of the game: <assets>/config/deployment.json, each value overridable by
// an environment variable (the variable wins; an empty variable counts as unset):
//
//   contentRoot       VOLTKIN_CONTENT_ROOT        maxSdkKey          VOLTKIN_MAX_SDK_KEY
//   geoRoot           VOLTKIN_GEO_ROOT            maxBannerId        VOLTKIN_MAX_BANNER_ID
//   masterMask        VOLTKIN_MASTER_MASK         maxInterstitialId  VOLTKIN_MAX_INTERSTITIAL_ID
//   appId             VOLTKIN_APP_ID              maxRewardId        VOLTKIN_MAX_REWARD_ID
//   appVersion        VOLTKIN_APP_VERSION         tenjinApiKey       VOLTKIN_TENJIN_API_KEY
//   termsUrl          VOLTKIN_TERMS_URL           privacyPolicyUrl   VOLTKIN_PRIVACY_POLICY_URL
//
// Each value is checked against its form. A value that decides where the game connects or how
// it reads the master files (the two roots, the mask, the policy pages) is refused when it is
// malformed, so the feature fails cleanly instead of going somewhere unintended; the roots must
// be https, or http to the loopback host (the local content service). Other malformed values are
// kept. Either way the setting's name, never its value, is logged and listed in Problems.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DeploymentConfig {
public:
    std::string ContentRoot;  // "scheme://host[:port]/"; empty when missing or refused
    std::string GeoRoot;      // likewise
    std::optional<std::uint8_t> MasterMask;  // 1..255
    std::string AppId;
    std::string AppVersion;
    std::string MaxSdkKey;
    std::string MaxBannerId;
    std::string MaxInterstitialId;
    std::string MaxRewardId;
    std::string TenjinApiKey;
    std::string TermsUrl;
    std::string PrivacyPolicyUrl;

    // The names of the settings that were missing, malformed or refused ("contentRoot", ...).
    std::vector<std::string> Problems;
    // Why the game cannot start with these settings, in one line naming the file or variable:
    // the file cannot be read, or a root or the mask is missing or refused. Empty when it can.
    std::string StartUpError;

    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
    static std::optional<std::string> ProcessEnv(const char* name);

    // Reads file (a JSON object; a missing or unreadable file leaves only the overrides) and
    // applies the overrides found through env.
    static DeploymentConfig Load(const std::filesystem::path& file, const EnvLookup& env = ProcessEnv);
    // <assets>/config/deployment.json of the running App ("assets/..." without one).
    static std::filesystem::path DefaultFile();

    // The settings of this run: loaded from DefaultFile() on first use unless SetCurrent ran.
    static const DeploymentConfig& Current();
    static void SetCurrent(DeploymentConfig config);
    // Forgets the settings of this run (tests): the next Current() loads again.
    static void ResetCurrent();

    // The forms, for callers that take such values from elsewhere.
    static std::optional<std::string> ParseRoot(std::string_view address);
    static std::optional<std::uint8_t> ParseMask(std::string_view text);
};
