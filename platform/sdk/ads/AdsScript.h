#pragma once
// What the ad mediation sim answers. Filled from the "ads" section of sim_sdk.json or directly
// by tests; unmatched requests get the defaults below (fill after one frame, a complete show with
// a two-second display).
//
//   "ads": {
//     "initialize":  {"frames": 1},                       // or {"never": true}
//     "consentFlow": {"frames": 1, "errorCode": 0},       // errorCode != 0 fails the flow
//     "load": [{"unit": "u1", "times": 2, "fill": false, "errorCode": 204, "seconds": 0.5},
//              {"fill": true, "network": "SimNet", "revenue": 0.02}],
//     "show": [{"result": "complete" | "closedEarly" | "displayFailed", "clicked": true,
//               "displaySeconds": 2.0, "stayOpen": false, "rewardLabel": "coins",
//               "rewardAmount": 1, "errorCode": 1004, "frames": 1}]
//   }
#include <string>

#include "platform/sdk/Latency.h"
#include "platform/sdk/OutcomeScript.h"

namespace platform::sdk {

struct AdLoadStep {
    bool fill = true;
    int errorCode = 204;  // when not filled
    Latency latency;
    std::string network = "SimNetwork";
    double revenue = 0.01;
};

enum class AdShowResult { Complete, ClosedEarly, DisplayFailed };

struct AdShowStep {
    AdShowResult result = AdShowResult::Complete;
    bool clicked = false;
    Latency displayLatency;       // show -> Displayed (or DisplayFailed)
    double displaySeconds = 2.0;  // Displayed -> the remaining events, unscaled
    bool stayOpen = false;        // never closes: nothing follows Displayed
    int errorCode = 1004;         // for DisplayFailed
    std::string rewardLabel = "reward";
    int rewardAmount = 1;
};

struct AdConsentStep {
    int errorCode = 0;  // 0: the flow completes without error
    Latency latency;
};

struct AdsScript {
    Latency initialize;
    AdConsentStep consentFlow;
    OutcomeScript<AdLoadStep> load;
    OutcomeScript<AdShowStep> show;
};

}  // namespace platform::sdk
