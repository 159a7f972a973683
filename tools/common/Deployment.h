#pragma once
// The deployment settings of assets/config/deployment.json as the tools need them: the file's
// object with the environment's overrides applied (DeploymentConfig::ReadSettings, the rules
// the game reads the file by), and the scrambling mask checked.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/deployment/DeploymentConfig.h"

namespace tools {

using EnvLookup = DeploymentConfig::EnvLookup;

struct DeploymentLoad {
    nlohmann::json settings;  // an object, overrides applied
    std::vector<std::string> errors;
};

// Reads the file and applies the overrides found through env. An unreadable file, or one that
// holds no object, gives an empty object and an error.
DeploymentLoad LoadDeployment(const std::filesystem::path& file,
                              const EnvLookup& env = DeploymentConfig::ProcessEnv);

// The scrambling mask: an integer 1..255, or a text holding one ("23", "0x17"), read as the
// game reads it (DeploymentConfig::ParseMask).
std::optional<std::uint8_t> ParseMask(const nlohmann::json& value);

// The port of an address "http://host:PORT/...", when it names one.
std::optional<int> PortOfAddress(const std::string& address);

}  // namespace tools
