#include "game/services/SdkConfig.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/framework/constants/GlobalSdkId.h"
#include "game/framework/constants/GlobalWord.h"

namespace {

constexpr std::string_view kGeoPath = "/api/gkeae";

struct State {
    SdkConfig::Values values;
    bool configured = false;
};

State& Current() {
    static State state;
    return state;
}

struct Setting {
    const char* jsonKey;
    const char* envVar;
    std::string SdkConfig::Values::*field;
};

constexpr Setting kSettings[] = {
    {"maxSdkKey", "VOLTKIN_MAX_SDK_KEY", &SdkConfig::Values::MaxSdkKey},
    {"maxBannerId", "VOLTKIN_MAX_BANNER_ID", &SdkConfig::Values::MaxBannerId},
    {"maxInterstitialId", "VOLTKIN_MAX_INTERSTITIAL_ID", &SdkConfig::Values::MaxInterstitialId},
    {"maxRewardId", "VOLTKIN_MAX_REWARD_ID", &SdkConfig::Values::MaxRewardId},
    {"tenjinApiKey", "VOLTKIN_TENJIN_API_KEY", &SdkConfig::Values::TenjinApiKey},
    {"termsUrl", "VOLTKIN_TERMS_URL", &SdkConfig::Values::TermsUrl},
    {"privacyPolicyUrl", "VOLTKIN_PRIVACY_POLICY_URL", &SdkConfig::Values::PrivacyPolicyUrl},
    {"geoRoot", "VOLTKIN_GEO_ROOT", &SdkConfig::Values::GeoRoot},
};

std::optional<nlohmann::json> ReadObject(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json node = nlohmann::json::parse(text.str(), nullptr, false);
    if (node.is_discarded() || !node.is_object()) return std::nullopt;
    return node;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> SdkConfig::ProcessEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

bool SdkConfig::Load(const std::filesystem::path& file, const EnvLookup& env) {
    Values values;
    const std::optional<nlohmann::json> node = ReadObject(file);
    if (!node)
        engine::log::warn("deployment settings: " + file.string() +
                          " cannot be read; SDK settings come from the environment only");
    for (const Setting& s : kSettings) {
        if (node) {
            auto it = node->find(s.jsonKey);
            if (it != node->end() && it->is_string()) values.*s.field = it->get<std::string>();
        }
        if (env) {
            if (std::optional<std::string> v = env(s.envVar)) values.*s.field = std::move(*v);
        }
    }
    Set(std::move(values));
    return node.has_value();
}

void SdkConfig::Set(Values values) {
    State& st = Current();
    st.values = std::move(values);
    st.configured = true;
    GlobalSdkId::Configure(
        {st.values.MaxSdkKey, st.values.MaxBannerId, st.values.MaxInterstitialId, st.values.MaxRewardId});
    GlobalWord::Configure({st.values.TenjinApiKey, st.values.TermsUrl, st.values.PrivacyPolicyUrl});
}

void SdkConfig::EnsureLoaded() {
    if (Current().configured) return;
    const std::filesystem::path assets =
        engine::App::current() ? engine::App::assetsDir() : std::filesystem::path("assets");
    Load(assets / "config" / "deployment.json");
}

const SdkConfig::Values& SdkConfig::Get() {
    EnsureLoaded();
    return Current().values;
}

std::string SdkConfig::GeoLookUpUrl() {
    std::string_view root = Get().GeoRoot;
    if (!StartsWithNoCase(root, "http://") && !StartsWithNoCase(root, "https://")) return {};
    while (!root.empty() && root.back() == '/') root.remove_suffix(1);
    return std::string(root) + std::string(kGeoPath);
}

void SdkConfig::Reset() {
    Current() = State{};
    GlobalSdkId::Configure({});
    GlobalWord::Configure({});
}
