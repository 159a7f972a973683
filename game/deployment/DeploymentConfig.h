#pragma once
// The deployment settings: <assets>/config/deployment.json, each value overridable by the
// environment variable Overrides() names (VOLTKIN_CONTENT_ROOT, ...; assets/config/README.md).
// The variable wins; an empty variable counts as unset. The game and the developer tools read
// the file through this one class.
//
// Each value the game reads is checked against its form. A value that decides where the game
// connects or how it reads the master files (the two roots, the mask, the policy pages) is
// refused when it is malformed, so the feature fails cleanly instead of going somewhere
// unintended; the roots must be https, or http to the loopback host (the local content
// service). Other malformed values are kept. Either way the setting's name, never its value, is
// logged and listed in Problems.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class DeploymentConfig {
public:
    std::string ContentRoot;                 // "scheme://host[:port]/"; empty when missing or refused
    std::string GeoRoot;                     // likewise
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

    // A setting an environment variable may override: its key in the file ("devcdn/country"
    // for a member of the "devcdn" object) and the variable.
    struct Override {
        const char* Key;
        const char* Var;
    };
    // Every one, in the order of assets/config/README.md. The game reads the top-level ones;
    // the local content service also reads the "devcdn" ones.
    static std::span<const Override> Overrides();

    enum class FileState { Read, Unreadable, NotAnObject };
    // The file's JSON object with each override that env sets written over it as text. When
    // the file cannot be read or holds no object, an empty object with the overrides.
    static nlohmann::json ReadSettings(const std::filesystem::path& file, const EnvLookup& env,
                                       FileState* state = nullptr);

    // ReadSettings, then each value the game reads taken in its form (a missing or unreadable
    // file leaves only the overrides).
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
