/*
 * Builds the deployment settings from a JSON file and environment variables and checks the form of
 * each value the game takes. ReadSettings merges the two sources into one JSON object, and Load
 * then takes the roots, the mask and the plain texts from it in that order. Problems are collected
 * rather than thrown, so Load still returns an object, and StartUpError holds the first reason
 * that prevents a start. One shared instance serves the run; it is filled on first use or set by
 * hand, and replacing or resetting it ends the references handed out before.
 */
#include "game/deployment/DeploymentConfig.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "platform/fs/Files.h"
#include "platform/http/AddressRule.h"
#include "platform/json/Json.h"

namespace {

using Check = bool (*)(std::string_view);

bool IsLowerAlpha(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsUpperAlpha(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAlnum(char c) {
    return IsLowerAlpha(c) || IsUpperAlpha(c) || IsDigit(c);
}

// The length must match exactly, so an empty or cut-off value fails before its characters are
// looked at.
bool AllOf(std::string_view s, size_t n, bool (*pred)(char)) {
    return s.size() == n && std::all_of(s.begin(), s.end(), pred);
}

// com.voltkin.race: at least two dot-separated names, each starting with a letter.
bool IsReverseDomain(std::string_view s) {
    size_t parts = 0;
    size_t start = 0;
    // The bound is <= so that a trailing dot still yields one last, empty part, which is refused.
    // An empty string fails the same way.
    while (start <= s.size()) {
        // Without a further dot, find gives npos and min turns it into the end of the text, so the
        // last part runs to the end.
        const size_t dot = std::min(s.find('.', start), s.size());
        const std::string_view part = s.substr(start, dot - start);
        if (part.empty() || !(IsLowerAlpha(part[0]) || IsUpperAlpha(part[0]))) return false;
        if (!std::all_of(part.begin(), part.end(), [](char c) { return IsAlnum(c) || c == '_'; }))
            return false;
        ++parts;
        start = dot + 1;
    }
    return parts >= 2;
}

// Exactly three groups of digits: "1.2.3" passes, "1.2" and "1.2.3-rc" do not. The groups are
// never converted to numbers, so their length cannot overflow anything.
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
    // Needs a slash after the host, a host that is not empty and at least one character after that
    // slash.
    if (slash == std::string_view::npos || slash == scheme.size() || slash + 1 == s.size()) return false;
    return std::none_of(s.begin(), s.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would count as controls
        // without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F || c == '"' || c == '<' || c == '>' || c == '\\';
    });
}

bool IsHostChar(char c) {
    return IsAlnum(c) || c == '-' || c == '.';
}

// A null pointer means that no settings have been loaded or set yet.
struct State {
    std::unique_ptr<DeploymentConfig> current;
};
State& Run() {
    static State s;
    return s;
}

}  // namespace

// The table is static, so the returned span stays valid for the whole run. ReadSettings applies
// the entries and Load uses them to name a value's origin, so a new variable needs just one row
// here.
std::span<const DeploymentConfig::Override> DeploymentConfig::Overrides() {
    static constexpr Override list[] = {
        {"contentRoot", "VOLTKIN_CONTENT_ROOT"},
        {"geoRoot", "VOLTKIN_GEO_ROOT"},
        {"masterMask", "VOLTKIN_MASTER_MASK"},
        {"appId", "VOLTKIN_APP_ID"},
        {"appVersion", "VOLTKIN_APP_VERSION"},
        {"maxSdkKey", "VOLTKIN_MAX_SDK_KEY"},
        {"maxBannerId", "VOLTKIN_MAX_BANNER_ID"},
        {"maxInterstitialId", "VOLTKIN_MAX_INTERSTITIAL_ID"},
        {"maxRewardId", "VOLTKIN_MAX_REWARD_ID"},
        {"tenjinApiKey", "VOLTKIN_TENJIN_API_KEY"},
        {"termsUrl", "VOLTKIN_TERMS_URL"},
        {"privacyPolicyUrl", "VOLTKIN_PRIVACY_POLICY_URL"},
        {"devcdn/country", "VOLTKIN_DEVCDN_COUNTRY"},
        {"devcdn/region", "VOLTKIN_DEVCDN_REGION"},
    };
    return list;
}

nlohmann::json DeploymentConfig::ReadSettings(const std::filesystem::path& file, const EnvLookup& env,
                                              FileState* state) {
    nlohmann::json settings = nlohmann::json::object();
    // Assumes the worst until proven otherwise: bytes that were read but do not parse, or parse to
    // something other than an object, become NotAnObject.
    FileState read = FileState::Unreadable;
    if (const std::optional<std::string> bytes = platform::fs::readAll(file)) {
        std::optional<nlohmann::json> node = platform::json::parse(*bytes);
        if (node && node->is_object()) {
            settings = std::move(*node);
            read = FileState::Read;
        } else {
            read = FileState::NotAnObject;
        }
    }
    if (state) *state = read;
    // An empty function object means no overrides; calling it would throw.
    if (!env) return settings;
    for (const Override& o : Overrides()) {
        const std::optional<std::string> value = env(o.Var);
        if (!value || value->empty()) continue;
        const std::string_view key = o.Key;
        nlohmann::json* node = &settings;
        std::string leaf(key);
        // "devcdn/country" splits into the parent "devcdn" and the leaf "country". A parent that
        // is absent or not an object is replaced by an empty object, since a member cannot be
        // written into anything else.
        if (const size_t slash = key.find('/'); slash != std::string_view::npos) {
            const std::string parent(key.substr(0, slash));
            leaf = std::string(key.substr(slash + 1));
            if (!settings.contains(parent) || !settings[parent].is_object())
                settings[parent] = nlohmann::json::object();
            node = &settings[parent];
        }
        (*node)[leaf] = *value;
    }
    return settings;
}

// Returns the address with exactly one slash at its end, or nothing when any part is malformed.
// The scheme must be in lower case, because the prefixes are compared as they stand.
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
    // Just one slash is dropped; a second one stays in the host or port text and is refused there.
    if (address.ends_with('/')) address.remove_suffix(1);
    // What is left is host[:port]: no path, query, user or fragment.
    std::string_view host = address;
    std::string_view port;
    if (host.starts_with('[')) {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        port = host.substr(close + 1);
        host = host.substr(0, close + 1);
        if (host != "[::1]") return std::nullopt;  // the only address literal in brackets we serve
    } else {
        const size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            // The port keeps its colon for now, so a lone ":" can be told from no port at all and
            // is refused below. A path behind a port, as in "host:8443/a", ends up here too and
            // fails the number check.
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
        // The whole text must be consumed and a number too large for int sets ec, so "80a" and
        // overlong ports are both refused.
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), n);
        if (port.empty() || ec != std::errc() || end != port.data() + port.size() || n < 1 || n > 65535) {
            return std::nullopt;
        }
    }
    // The form alone is not enough: the shared address rule decides whether this scheme may be
    // used with this host. The host is passed without its port.
    if (!platform::http::addressAllowed(secure ? "https" : "http", host)) return std::nullopt;
    std::string out = secure ? "https://" : "http://";
    out += address;
    out += '/';
    return out;
}

// Accepts decimal or 0x hexadecimal, so "31" and "0x1F" both give 31. A bare "0x" is too short for
// the prefix test and fails as a decimal number.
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

// The value is copied because a later change to the environment may invalidate the pointer getenv
// returns.
std::optional<std::string> DeploymentConfig::ProcessEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

DeploymentConfig DeploymentConfig::Load(const std::filesystem::path& file, const EnvLookup& env) {
    DeploymentConfig out;
    FileState state = FileState::Read;
    const nlohmann::json settings = ReadSettings(file, env, &state);
    if (state != FileState::Read) {
        // With the error code, a failed existence check yields false instead of throwing.
        std::error_code ec;
        out.StartUpError = "the deployment settings " + file.string() +
                           (state == FileState::NotAnObject      ? " are not a JSON object"
                            : !std::filesystem::exists(file, ec) ? " do not exist"
                                                                 : " cannot be read");
        engine::log::warn("deployment: " + file.string() +
                          " cannot be read as a JSON object; using the environment only");
    }

    // The raw text of a setting (numbers as their decimal text, for the mask). `from` names
    // where the last one asked for came from: its variable or the file.
    std::string from;
    // The value comes from the merged settings; the environment is asked again only to learn which
    // source to name. Each call overwrites `from`, so vital() must run before the next raw().
    auto raw = [&](const char* key) -> std::optional<std::string> {
        from = std::string(key) + " of " + file.string();
        for (const Override& o : Overrides()) {
            if (std::string_view(o.Key) != key || !env) continue;
            if (const std::optional<std::string> v = env(o.Var); v && !v->empty()) from = o.Var;
        }
        const auto it = settings.find(key);
        if (it == settings.end()) return std::nullopt;
        if (const auto* s = it->get_ptr<const std::string*>()) return *s;
        if (it->is_number_integer()) return it->dump();
        // An empty text fails all the forms, so a value such as true or 3.5 is reported as
        // malformed rather than missing.
        return std::string();  // any other type is malformed
    };
    // Receives the key and a fixed phrase, not the value, which keeps keys and addresses out of
    // the log.
    auto problem = [&](const char* key, const char* what) {
        out.Problems.emplace_back(key);
        engine::log::warn(std::string("deployment: ") + key + " " + what);
    };
    // The roots and the mask: without them nothing can be downloaded or read.
    auto vital = [&](const char* what) {
        // The first reason wins: an unreadable file comes before the roots, and the roots before
        // the mask.
        if (out.StartUpError.empty()) out.StartUpError = "the setting " + from + " " + what;
    };

    // The member pointer lets one loop check and store all the plain texts. Only the two policy
    // pages are refused when malformed.
    struct Text {
        const char* key;
        std::string DeploymentConfig::*field;
        Check check;
        bool refuse;  // a malformed value is not used
    };
    const Text texts[] = {
        {"appId", &DeploymentConfig::AppId, IsReverseDomain, false},
        {"appVersion", &DeploymentConfig::AppVersion, IsSemanticVersion, false},
        {"maxSdkKey", &DeploymentConfig::MaxSdkKey, IsSdkKey, false},
        {"maxBannerId", &DeploymentConfig::MaxBannerId, IsAdUnit, false},
        {"maxInterstitialId", &DeploymentConfig::MaxInterstitialId, IsAdUnit, false},
        {"maxRewardId", &DeploymentConfig::MaxRewardId, IsAdUnit, false},
        {"tenjinApiKey", &DeploymentConfig::TenjinApiKey, IsAttributionKey, false},
        {"termsUrl", &DeploymentConfig::TermsUrl, IsPageUrl, true},
        {"privacyPolicyUrl", &DeploymentConfig::PrivacyPolicyUrl, IsPageUrl, true},
    };

    struct Root {
        const char* key;
        std::string DeploymentConfig::*field;
    };
    const Root roots[] = {{"contentRoot", &DeploymentConfig::ContentRoot},
                          {"geoRoot", &DeploymentConfig::GeoRoot}};
    for (const Root& r : roots) {
        const std::optional<std::string> v = raw(r.key);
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

    if (const std::optional<std::string> v = raw("masterMask"); !v) {
        problem("masterMask", "is missing");
        vital("is missing");
    } else if (!(out.MasterMask = ParseMask(*v))) {
        problem("masterMask", "is not a whole number from 1 to 255; not used");
        vital("is not a whole number from 1 to 255");
    }

    for (const Text& t : texts) {
        std::optional<std::string> v = raw(t.key);
        if (!v) {
            problem(t.key, "is missing");
            continue;
        }
        if (!t.check(*v)) {
            problem(t.key, t.refuse ? "does not have its expected form; not used"
                                    : "does not have its expected form");
            if (t.refuse) continue;
        }
        // Reached by well-formed values and also by malformed ones that are not refused; those are
        // kept although they are listed in Problems.
        out.*t.field = std::move(*v);
    }
    return out;
}

std::filesystem::path DeploymentConfig::DefaultFile() {
    // The running App is checked first, so tools without one fall back to a path relative to the
    // working directory.
    const std::filesystem::path assets =
        engine::App::current() ? engine::App::assetsDir() : std::filesystem::path("assets");
    return assets / "config" / "deployment.json";
}

// Loads once and then returns the same object. The reference lasts until SetCurrent or
// ResetCurrent, so callers should ask again rather than store it.
const DeploymentConfig& DeploymentConfig::Current() {
    State& s = Run();
    if (!s.current) s.current = std::make_unique<DeploymentConfig>(Load(DefaultFile()));
    return *s.current;
}

void DeploymentConfig::SetCurrent(DeploymentConfig config) {
    // The new object is complete before the old one is destroyed, and the parameter is taken by
    // value, so passing a copy of Current() works.
    Run().current = std::make_unique<DeploymentConfig>(std::move(config));
}

void DeploymentConfig::ResetCurrent() {
    Run().current.reset();
}
