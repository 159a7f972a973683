/*
 * Loads the deployment settings through the game's own reader and checks the mask in the result.
 * Mask parsing is handed to the game's parser as well, so both sides accept the same values. The
 * port extractor works on any address text and touches no settings.
 */
#include "tools/common/Deployment.h"

#include <charconv>
#include <string_view>

namespace tools {

std::optional<std::uint8_t> ParseMask(const nlohmann::json& value) {
    // Written out as text, so 23 and "23" pass through the same parser and range check.
    if (value.is_number_integer()) return DeploymentConfig::ParseMask(value.dump());
    if (const auto* s = value.get_ptr<const std::string*>()) return DeploymentConfig::ParseMask(*s);
    return std::nullopt;
}

std::optional<int> PortOfAddress(const std::string& address) {
    const size_t scheme = address.find("://");
    if (scheme == std::string::npos) return std::nullopt;
    const size_t hostStart = scheme + 3;
    const size_t hostEnd = address.find('/', hostStart);
    const std::string host =
        address.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    const size_t colon = host.rfind(':');
    // In "[::1]" a bracket follows the last colon, so there is no port; in "[::1]:80" none does.
    if (colon == std::string::npos || host.find(']', colon) != std::string::npos) return std::nullopt;
    int port = -1;
    const std::string_view digits(host.data() + colon + 1, host.size() - colon - 1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (ec != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

DeploymentLoad LoadDeployment(const std::filesystem::path& file, const EnvLookup& env) {
    DeploymentLoad out;
    DeploymentConfig::FileState state = DeploymentConfig::FileState::Read;
    out.settings = DeploymentConfig::ReadSettings(file, env, &state);
    if (state != DeploymentConfig::FileState::Read) {
        out.errors.push_back(file.string() + (state == DeploymentConfig::FileState::Unreadable
                                                  ? ": cannot be read"
                                                  : ": expected a JSON object"));
        // Callers still get an object they can index, and the early return avoids a second error
        // about the mask.
        out.settings = nlohmann::json::object();
        return out;
    }
    // The contains check matters because operator[] would add a missing key to the settings; null
    // stands in for it and is refused.
    if (!ParseMask(out.settings.contains("masterMask") ? out.settings["masterMask"] : nlohmann::json()))
        out.errors.push_back(file.string() + ": \"masterMask\" must be a whole number from 1 to 255");
    return out;
}

}  // namespace tools
