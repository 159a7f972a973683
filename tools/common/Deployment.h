#pragma once
// The deployment settings of assets/config/deployment.json as the tools need them, with the
// environment variables that override single values (names in assets/config/README.md).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tools {

struct DeploymentOverride {
    const char* jsonPath;  // "contentRoot", or "devcdn/country" for a nested member
    const char* envVar;
};

// Every setting that an environment variable may override.
const std::vector<DeploymentOverride>& DeploymentOverrides();

using EnvLookup = std::function<std::optional<std::string>(const char*)>;

// The process environment.
std::optional<std::string> ProcessEnv(const char* name);

struct DeploymentLoad {
    nlohmann::json settings;  // an object, overrides applied
    std::vector<std::string> errors;
};

// Reads the file and applies the overrides found through env. An override of the mask is read
// as a number (decimal, or hexadecimal with "0x").
DeploymentLoad LoadDeployment(const std::filesystem::path& file, const EnvLookup& env = ProcessEnv);

// The scrambling mask: an integer 1..255, or a text holding one ("23", "0x17").
std::optional<std::uint8_t> ParseMask(const nlohmann::json& value);

// The port of an address "http://host:PORT/...", when it names one.
std::optional<int> PortOfAddress(const std::string& address);

}  // namespace tools
