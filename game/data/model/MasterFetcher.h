#pragma once
// Fetches one master file and resolves with its "gameMaster" node, or without one and why when
// the download failed (network, status other than 200, empty body, time-out, unreadable file).
// The master-file client supplies it; tests supply canned nodes.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/task/Promise.h"

struct MasterFetch {
    // A fetch that gave this node (or, with nullopt, failed for a reason not told).
    MasterFetch(std::optional<nlohmann::json> n = std::nullopt, std::string why = {}, bool noAnswer = false)
        : node(std::move(n)), problem(std::move(why)), unreachable(noAnswer) {}

    std::optional<nlohmann::json> node;
    std::string problem;       // without a node: why, for a person ("was answered with HTTP 404")
    bool unreachable = false;  // without a node: no answer came at all (network, time-out)
};

using MasterFetcher = std::function<engine::Future<MasterFetch>(const std::string& url)>;

// Why a master could not be loaded: the file's address and what went wrong with it.
struct MasterFailure {
    std::string url;  // without its query
    std::string problem;
    bool unreachable = false;
};
