/*
 * Builds the game's settings by laying environment values over a JSON file, checking the form of
 * each and recording what is missing or malformed. Load does this through one lookup lambda, which
 * both reporting lambdas depend on, and returns an object even when the file is unusable. Current
 * keeps one loaded result for the process; SetCurrent and ResetCurrent destroy the object it
 * handed out, so a reference from Current must not be held across them.
 */
#include "game/base/config/DeploymentConfig.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "platform/fs/Files.h"
#include "platform/json/Json.h"

namespace {

using Check = bool (*)(std::string_view);

bool IsLowerAlpha(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpperAlpha(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsLowerAlpha(c) || IsUpperAlpha(c) || IsDigit(c); }

// The length test comes first because all_of is true for an empty range; an empty value fails for
// each length used here.
bool AllOf(std::string_view s, size_t n, bool (*pred)(char)) {
    return s.size() == n && std::all_of(s.begin(), s.end(), pred);
}

// com.voltkin.race: at least two dot-separated names, each starting with a letter.
bool IsReverseDomain(std::string_view s) {
    size_t parts = 0;
    size_t start = 0;
    // The test is <= so that a trailing dot still gets a round: for "a." start reaches 2, the
    // size, the part is empty and the name is refused. For "a.b" start goes 0, 2, 4 and the loop
    // ends with two parts.
    while (start <= s.size()) {
        // find gives npos for the last part; min turns that into the end of the text, so dot + 1
        // cannot wrap to 0.
        const size_t dot = std::min(s.find('.', start), s.size());
        const std::string_view part = s.substr(start, dot - start);
        if (part.empty() || !(IsLowerAlpha(part[0]) || IsUpperAlpha(part[0]))) return false;
        if (!std::all_of(part.begin(), part.end(), [](char c) { return IsAlnum(c) || c == '_'; })) return false;
        ++parts;
        start = dot + 1;
    }
    return parts >= 2;
}

// Exactly three groups of digits: "1.2.0" passes, "1.2" and "1.2.0-rc" do not. The groups are
// never converted to numbers, so their length is not limited.
bool IsSemanticVersion(std::string_view s) {
    int groups = 0;
    size_t start = 0;
    while (start <= s.size()) {
        const size_t dot = std::min(s.find('.', start), s.size());
        const std::string_view part = s.substr(start, dot - start);
        if (part.empty() || !std::all_of(part.begin(), part.end(), IsDigit)) return false;
        ++groups;
        start = dot + 1;
    }
    return groups == 3;
}

bool IsSdkKey(std::string_view s) {
    return AllOf(s, 86, [](char c) { return IsAlnum(c) || c == '_' || c == '-'; });
}
// Only lower-case hex digits pass; the same id in upper case is reported as malformed.
bool IsAdUnit(std::string_view s) {
    return AllOf(s, 16, [](char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); });
}
bool IsAttributionKey(std::string_view s) {
    return AllOf(s, 32, [](char c) { return IsUpperAlpha(c) || IsDigit(c); });
}

// https://host[:port]/path with no spaces, controls, quotes or angle brackets.
bool IsPageUrl(std::string_view s) {
    constexpr std::string_view scheme = "https://";
    if (!s.starts_with(scheme) || s.size() <= scheme.size()) return false;
    const size_t slash = s.find('/', scheme.size());
    if (slash == std::string_view::npos || slash == scheme.size() || slash + 1 == s.size()) return false;
    return std::none_of(s.begin(), s.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would count as controls
        // without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F || c == '"' || c == '<' || c == '>' || c == '\\';
    });
}

bool IsHostChar(char c) { return IsAlnum(c) || c == '-' || c == '.'; }

// The comparison is exact, so "LOCALHOST" does not count as loopback. The host must come without
// its port, and the IPv6 form with its brackets.
bool IsLoopbackHost(std::string_view host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

struct State {
    std::unique_ptr<DeploymentConfig> current;
};
// The static is built on the first call, so it is ready even for a caller that runs during static
// initialisation.
State& Run() {
    static State s;
    return s;
}

// The file as a JSON object; otherwise nullopt and why in `error`.
std::optional<nlohmann::json> ReadObject(const std::filesystem::path& file, std::string& error) {
    // With an error_code, exists does not throw; a failed query returns false and is reported as a
    // missing file.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        error = "the deployment settings " + file.string() + " do not exist";
        return std::nullopt;
    }
    const std::optional<std::string> bytes = platform::fs::readAll(file);
    if (!bytes) {
        error = "the deployment settings " + file.string() + " cannot be read";
        return std::nullopt;
    }
    std::optional<nlohmann::json> node = platform::json::parse(*bytes);
    if (!node || !node->is_object()) {
        error = "the deployment settings " + file.string() + " are not a JSON object";
        return std::nullopt;
    }
    return node;
}

}  // namespace

std::optional<std::string> DeploymentConfig::ParseRoot(std::string_view address) {
    bool secure = false;
    if (address.starts_with("https://")) {
        secure = true;
        address.remove_prefix(8);
    } else if (address.starts_with("http://")) {
        address.remove_prefix(7);
    } else {
        return std::nullopt;
    }
    if (address.ends_with('/')) address.remove_suffix(1);
    // What is left is host[:port]: no path, query, user or fragment.
    std::string_view host = address;
    std::string_view port;
    if (host.starts_with('[')) {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // The port keeps its colon here, so that "[::1]80" can be told from "[::1]:80" and refused
        // below.
        port = host.substr(close + 1);
        host = host.substr(0, close + 1);
        if (host != "[::1]") return std::nullopt;  // the only address literal in brackets we serve
    } else {
        const size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon);
            host = host.substr(0, colon);
        }
        if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostChar) || host.front() == '.' ||
            host.front() == '-') {
            return std::nullopt;
        }
    }
    if (!port.empty()) {
        if (port.front() != ':') return std::nullopt;
        port.remove_prefix(1);
        int n = 0;
        // from_chars takes no leading space or plus sign and stops at the first non-digit, so
        // comparing end catches "80a". A lone ":" leaves an empty range, and a number too big for
        // int sets ec.
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), n);
        if (port.empty() || ec != std::errc() || end != port.data() + port.size() || n < 1 || n > 65535) {
            return std::nullopt;
        }
    }
    // Plain http only to this machine: master data and region look-ups must not be open to
    // tampering on the way.
    if (!secure && !IsLoopbackHost(host)) return std::nullopt;
    std::string out = secure ? "https://" : "http://";
    // address still holds host and port together, since host and port were only views into it.
    out += address;
    out += '/';
    return out;
}

// Accepts decimal or 0x-prefixed text: "31" and "0x1F" both give 31. A bare "0x" is too short for
// the prefix branch, so it is read as decimal, stops at the x and is refused.
std::optional<std::uint8_t> DeploymentConfig::ParseMask(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // 0 would leave the text in the clear.
    if (n < 1 || n > 255) return std::nullopt;
    return static_cast<std::uint8_t>(n);
}

std::optional<std::string> DeploymentConfig::ProcessEnv(const char* name) {
    const char* v = std::getenv(name);
    // Unset gives nullopt and set-but-empty gives an empty string; the value is copied because
    // later environment changes may invalidate the pointer.
    if (!v) return std::nullopt;
    return std::string(v);
}

DeploymentConfig DeploymentConfig::Load(const std::filesystem::path& file, const EnvLookup& env) {
    DeploymentConfig out;
    std::string fileError;
    const std::optional<nlohmann::json> node = ReadObject(file, fileError);
    if (!node) {
        // This is set before any setting is looked up, so it stays the reported reason even when
        // the environment supplies every value.
        out.StartUpError = fileError;
        engine::log::warn("deployment: " + fileError + "; using the environment only");
    }

    // The raw text of a setting: the variable when set and not empty, else the file's value
    // (numbers as their decimal text, for the mask). `from` names where it came from.
    std::string from;
    auto raw = [&](const char* key, const char* var) -> std::optional<std::string> {
        // Set before the lookup so that a missing setting is reported against the file. Each call
        // overwrites it, so vital must run before the next raw.
        from = std::string(key) + " of " + file.string();
        // An empty std::function would throw when called; passing one simply turns the overrides
        // off.
        if (env) {
            if (std::optional<std::string> v = env(var); v && !v->empty()) {
                from = var;
                return v;
            }
        }
        if (!node) return std::nullopt;
        const auto it = node->find(key);
        if (it == node->end()) return std::nullopt;
        if (const auto* s = it->get_ptr<const std::string*>()) return *s;
        if (it->is_number_integer()) return it->dump();
        // Empty text rather than nullopt: the setting is there, and since empty text fails each
        // check below, it is reported as malformed, not missing.
        return std::string();  // any other type is malformed
    };
    auto problem = [&](const char* key, const char* what) {
        out.Problems.emplace_back(key);
        engine::log::warn(std::string("deployment: ") + key + " " + what);
    };
    // The roots and the mask: without them nothing can be downloaded or read.
    auto vital = [&](const char* what) {
        // Only the first reason is kept, so the order is the file, contentRoot, geoRoot, then
        // masterMask.
        if (out.StartUpError.empty()) out.StartUpError = "the setting " + from + " " + what;
    };

    // The member pointer says which field a row fills, so one loop can serve all the text
    // settings.
    struct Text {
        const char* key;
        const char* var;
        std::string DeploymentConfig::*field;
        Check check;
        bool refuse;  // a malformed value is not used
    };
    const Text texts[] = {
        {"appId", "VOLTKIN_APP_ID", &DeploymentConfig::AppId, IsReverseDomain, false},
        {"appVersion", "VOLTKIN_APP_VERSION", &DeploymentConfig::AppVersion, IsSemanticVersion, false},
        {"maxSdkKey", "VOLTKIN_MAX_SDK_KEY", &DeploymentConfig::MaxSdkKey, IsSdkKey, false},
        {"maxBannerId", "VOLTKIN_MAX_BANNER_ID", &DeploymentConfig::MaxBannerId, IsAdUnit, false},
        {"maxInterstitialId", "VOLTKIN_MAX_INTERSTITIAL_ID", &DeploymentConfig::MaxInterstitialId, IsAdUnit, false},
        {"maxRewardId", "VOLTKIN_MAX_REWARD_ID", &DeploymentConfig::MaxRewardId, IsAdUnit, false},
        {"tenjinApiKey", "VOLTKIN_TENJIN_API_KEY", &DeploymentConfig::TenjinApiKey, IsAttributionKey, false},
        {"termsUrl", "VOLTKIN_TERMS_URL", &DeploymentConfig::TermsUrl, IsPageUrl, true},
        {"privacyPolicyUrl", "VOLTKIN_PRIVACY_POLICY_URL", &DeploymentConfig::PrivacyPolicyUrl, IsPageUrl, true},
    };

    struct Root {
        const char* key;
        const char* var;
        std::string DeploymentConfig::*field;
    };
    const Root roots[] = {{"contentRoot", "VOLTKIN_CONTENT_ROOT", &DeploymentConfig::ContentRoot},
                          {"geoRoot", "VOLTKIN_GEO_ROOT", &DeploymentConfig::GeoRoot}};
    for (const Root& r : roots) {
        const std::optional<std::string> v = raw(r.key, r.var);
        if (!v) {
            problem(r.key, "is missing");
            vital("is missing");
        } else if (std::optional<std::string> root = ParseRoot(*v)) {
            out.*r.field = std::move(*root);
        } else {
            problem(r.key, "is not https://host[:port]/ (http only to the loopback host); not used");
            vital("is not https://host[:port]/ (http only to the loopback host)");
        }
    }

    if (const std::optional<std::string> v = raw("masterMask", "VOLTKIN_MASTER_MASK"); !v) {
        problem("masterMask", "is missing");
        vital("is missing");
    } else if (!(out.MasterMask = ParseMask(*v))) {
        problem("masterMask", "is not a whole number from 1 to 255; not used");
        vital("is not a whole number from 1 to 255");
    }

    // These settings never touch StartUpError; a problem here is only logged and listed.
    for (const Text& t : texts) {
        std::optional<std::string> v = raw(t.key, t.var);
        if (!v) {
            problem(t.key, "is missing");
            continue;
        }
        if (!t.check(*v)) {
            problem(t.key, t.refuse ? "does not have its expected form; not used" : "does not have its expected form");
            // Skipping the assignment leaves the field empty; a malformed value with refuse false
            // falls through and is stored.
            if (t.refuse) continue;
        }
        out.*t.field = std::move(*v);
    }
    return out;
}

std::filesystem::path DeploymentConfig::DefaultFile() {
    // assetsDir is asked only when an App is running; otherwise the path is relative to the
    // working directory.
    const std::filesystem::path assets = engine::App::current() ? engine::App::assetsDir() : std::filesystem::path("assets");
    return assets / "config" / "deployment.json";
}

const DeploymentConfig& DeploymentConfig::Current() {
    State& s = Run();
    // A load that found problems is kept as well, so a corrected file is not read again until
    // ResetCurrent.
    if (!s.current) s.current = std::make_unique<DeploymentConfig>(Load(DefaultFile()));
    return *s.current;
}

void DeploymentConfig::SetCurrent(DeploymentConfig config) {
    Run().current = std::make_unique<DeploymentConfig>(std::move(config));
}

void DeploymentConfig::ResetCurrent() { Run().current.reset(); }
