#include "tools/common/Deployment.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/json/Json.h"

namespace tools {

const std::vector<DeploymentOverride>& DeploymentOverrides() {
    static const std::vector<DeploymentOverride> list{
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

std::optional<std::string> ProcessEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

std::optional<std::uint8_t> ParseMask(const nlohmann::json& value) {
    long long n = -1;
    if (value.is_number_integer()) {
        n = value.get<long long>();
    } else if (const auto* s = value.get_ptr<const std::string*>()) {
        std::string_view t = *s;
        int base = 10;
        if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
            t.remove_prefix(2);
            base = 16;
        }
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n, base);
        if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // 0 would publish the text in the clear.
    if (n < 1 || n > 255) return std::nullopt;
    return static_cast<std::uint8_t>(n);
}

std::optional<int> PortOfAddress(const std::string& address) {
    const size_t scheme = address.find("://");
    if (scheme == std::string::npos) return std::nullopt;
    const size_t hostStart = scheme + 3;
    const size_t hostEnd = address.find('/', hostStart);
    const std::string host = address.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    const size_t colon = host.rfind(':');
    if (colon == std::string::npos || host.find(']', colon) != std::string::npos) return std::nullopt;
    int port = -1;
    const std::string_view digits(host.data() + colon + 1, host.size() - colon - 1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (ec != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535) return std::nullopt;
    return port;
}

DeploymentLoad LoadDeployment(const std::filesystem::path& file, const EnvLookup& env) {
    DeploymentLoad out;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.errors.push_back(file.string() + ": cannot be read");
        return out;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    out.settings = platform::json::parse(buffer.str()).value_or(nlohmann::json());
    if (!out.settings.is_object()) {
        out.errors.push_back(file.string() + ": expected a JSON object");
        out.settings = nlohmann::json::object();
        return out;
    }
    for (const DeploymentOverride& o : DeploymentOverrides()) {
        const std::optional<std::string> value = env(o.envVar);
        if (!value) continue;
        const std::string path = o.jsonPath;
        nlohmann::json* node = &out.settings;
        std::string leaf = path;
        if (const size_t slash = path.find('/'); slash != std::string::npos) {
            const std::string parent = path.substr(0, slash);
            leaf = path.substr(slash + 1);
            if (!out.settings.contains(parent) || !out.settings[parent].is_object()) out.settings[parent] = nlohmann::json::object();
            node = &out.settings[parent];
        }
        (*node)[leaf] = *value;
    }
    if (!ParseMask(out.settings.contains("masterMask") ? out.settings["masterMask"] : nlohmann::json()))
        out.errors.push_back(file.string() + ": \"masterMask\" must be a whole number from 1 to 255");
    return out;
}

}  // namespace tools
