#pragma once
// What the mobile app platform sim answers. Filled from the "appPlatform" section of sim_sdk.json
// or by tests; unmatched requests succeed after one frame.
//
//   "appPlatform": {
//     "dependencies": {"status": "available" | "unavailable", "frames": 1},
//     "fetch":        [{"success": false, "times": 1}, {"seconds": 0.5}],
//     "activate":     {"frames": 1},
//     "token":        {"success": true, "value": "token-text"},
//     "remoteValues": {"masterEnv": "stg"}          // what a successful fetch brings
//   }
#include <map>
#include <string>

#include "platform/sdk/Latency.h"
#include "platform/sdk/OutcomeScript.h"

namespace platform::sdk {

enum class DependencyStatus { Available, Unavailable };
enum class FetchStatus { Success, Failure, Pending };

struct DependencyStep {
    DependencyStatus status = DependencyStatus::Available;
    Latency latency;
};

struct FetchStep {
    bool success = true;
    Latency latency;
};

struct ActivateStep {
    Latency latency;
};

struct TokenStep {
    bool success = true;
    std::string value = "sim-installation-token-0001";
    Latency latency;
};

struct AppPlatformScript {
    OutcomeScript<DependencyStep> dependencies;
    OutcomeScript<FetchStep> fetch;
    OutcomeScript<ActivateStep> activate;
    OutcomeScript<TokenStep> token;
    std::map<std::string, std::string, std::less<>> remoteValues;
};

}  // namespace platform::sdk
