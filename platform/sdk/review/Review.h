#pragma once
// The store's in-app review flow (simulated). Both steps answer on a later frame; either can be
// scripted to fail or to never answer. A ReviewInfo launches one flow only. One instance,
// review(), lives for the whole process.
//
//   "review": {
//     "request": [{"error": "network" | "unavailable" | "invalidRequest" | "internal", "times": 1}],
//     "launch":  {"seconds": 1.5}
//   }
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/task/Promise.h"
#include "platform/sdk/Latency.h"
#include "platform/sdk/OutcomeScript.h"
#include "platform/sdk/review/ReviewTypes.h"

namespace platform::sdk {

struct ReviewStep {
    std::optional<ReviewError> error;
    Latency latency;
};

struct ReviewScript {
    OutcomeScript<ReviewStep> request;
    OutcomeScript<ReviewStep> launch;
};

class Review {
public:
    engine::Future<ReviewInfoResult> requestReviewFlow();
    engine::Future<ReviewLaunchResult> launchReviewFlow(const ReviewInfo& info);

    // Review flows that ran to their end (the sheet was shown).
    int flowsShown() const { return shown_; }

    // Windowed mode: a launch that succeeds shows the review sheet, and completes when the player
    // leaves it (closeSheet) instead of by itself; failures answer as headless.
    void setInteractive(bool on) { interactive_ = on; }
    bool sheetOnScreen() const { return !sheets_.empty(); }
    // Completes the launch behind the sheet on screen, on the next frame. False without a sheet.
    bool closeSheet();

    ReviewScript& script() { return script_; }
    void applyScript(const nlohmann::json& section);
    void reset();

private:
    ReviewScript script_;
    uint64_t nextId_ = 1;
    std::set<uint64_t> unused_;  // issued and not launched yet
    int shown_ = 0;
    std::vector<engine::Promise<ReviewLaunchResult>> sheets_;
    bool interactive_ = false;
};

Review& review();

}  // namespace platform::sdk
