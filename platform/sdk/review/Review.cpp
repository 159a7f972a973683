/*
 * Simulates the store's review flow in two steps: a request issues a numbered ReviewInfo and a
 * launch spends it. Both take a scripted step at the call, pass a callback to deliver with that
 * step's latency and return a future; the callback records the completion event before it resolves
 * the promise. In interactive mode a successful launch waits in sheets_ until closeSheet delivers
 * its result. The callbacks capture this, so the object must outlive them.
 */
#include "platform/sdk/review/Review.h"

#include <string>

#include "engine/core/Log.h"
#include "platform/sdk/Delivery.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/ScriptJson.h"

namespace platform::sdk {
namespace {

nlohmann::json errorArgs(const std::optional<ReviewError>& e) {
    if (!e) return {{"ok", true}};
    return {{"ok", false}, {"error", toString(*e)}};
}

// An empty string means success and gives nullopt. An unknown name still fails the step, as
// Internal with a warning; "internal" itself is compared only to keep it out of the log.
std::optional<ReviewError> parseError(const std::string& s) {
    if (s.empty()) return std::nullopt;
    if (s == "unavailable") return ReviewError::Unavailable;
    if (s == "network") return ReviewError::Network;
    if (s == "invalidRequest") return ReviewError::InvalidRequest;
    if (s != "internal") engine::log::warn("sdk script: unknown review error " + s);
    return ReviewError::Internal;
}

}  // namespace

engine::Future<ReviewInfoResult> Review::requestReviewFlow() {
    recordCall("review.requestReviewFlow");
    engine::Promise<ReviewInfoResult> promise;
    const ReviewStep step = script_.request.next(ReviewStep{});
    deliver(step.latency, [this, promise, step]() mutable {
        if (step.error) {
            recordEvent("review.requestCompleted", errorArgs(step.error));
            promise.resolve(ReviewInfoResult::failure(*step.error));
            return;
        }
        // The id is taken on delivery, so ids follow the order of the answers and a failed request
        // uses none.
        const ReviewInfo info{nextId_++};
        unused_.insert(info.id);
        auto args = errorArgs(std::nullopt);
        args["info"] = info.id;
        recordEvent("review.requestCompleted", std::move(args));
        promise.resolve(ReviewInfoResult::success(info));
    });
    return promise.future();
}

engine::Future<ReviewLaunchResult> Review::launchReviewFlow(const ReviewInfo& info) {
    recordCall("review.launchReviewFlow", {{"info", info.id}});
    engine::Promise<ReviewLaunchResult> promise;
    // The step is taken before the info is checked, so a launch with a spent info takes one as
    // well.
    ReviewStep step = script_.launch.next(ReviewStep{});
    // The information is used up by this launch, whatever its outcome.
    if (unused_.erase(info.id) == 0) step.error = ReviewError::InvalidRequest;
    deliver(step.latency, [this, promise, step]() mutable {
        // The mode is read when the answer arrives, not when the launch was called.
        if (interactive_ && !step.error) {
            // The sheet stays until the player leaves it (closeSheet); more launches queue.
            sheets_.push_back(promise);
            return;
        }
        recordEvent("review.launchCompleted", errorArgs(step.error));
        if (step.error) {
            promise.resolve(ReviewLaunchResult::failure(*step.error));
            return;
        }
        ++shown_;
        promise.resolve(ReviewLaunchResult::success());
    });
    return promise.future();
}

bool Review::closeSheet() {
    if (sheets_.empty()) return false;
    recordCall("review.closeSheet");
    // The oldest launch leaves the queue before its answer is delivered, so a second call cannot
    // resolve the same promise again.
    auto promise = sheets_.front();
    sheets_.erase(sheets_.begin());
    deliver(Latency{}, [this, promise]() mutable {
        recordEvent("review.launchCompleted", errorArgs(std::nullopt));
        ++shown_;
        promise.resolve(ReviewLaunchResult::success());
    });
    return true;
}

void Review::applyScript(const nlohmann::json& section) {
    using namespace script;
    auto parse = [](const Json& e, const ReviewStep& d) {
        ReviewStep s = d;
        s.error = parseError(readString(e, "error", {}));
        s.latency = readLatency(e, d.latency);
        return s;
    };
    readEntries(member(section, "request"), script_.request, ReviewStep{}, parse);
    readEntries(member(section, "launch"), script_.launch, ReviewStep{}, parse);
}

// Waiting launches are dropped unresolved. Numbering restarts at 1, so a ReviewInfo from before a
// reset must not be launched after it.
void Review::reset() {
    script_ = ReviewScript{};
    nextId_ = 1;
    unused_.clear();
    shown_ = 0;
    sheets_.clear();
    interactive_ = false;
}

Review& review() {
    static Review instance;
    return instance;
}

}  // namespace platform::sdk
