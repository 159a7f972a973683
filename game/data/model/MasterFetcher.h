#pragma once
// Fetches one master file and resolves with its "gameMaster" node, or with nullopt when the
// download failed (network, status other than 200, empty body, time-out, unreadable file).
// The master-file client supplies it; tests supply canned nodes.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/task/Promise.h"

using MasterFetcher = std::function<engine::Future<std::optional<nlohmann::json>>(const std::string& url)>;
