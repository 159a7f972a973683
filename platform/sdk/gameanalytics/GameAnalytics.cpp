/*
 * Turns design events and ad impressions into stored entries by one route, send(), which judges at
 * that moment whether each is dropped. initialize() must therefore come before the first event: it
 * does not replay those dropped earlier. The custom id and dimensions are stored on their own, not
 * attached to events.
 */
#include "platform/sdk/gameanalytics/GameAnalytics.h"

#include "engine/core/Time.h"
#include "platform/sdk/KeepNewest.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/ads/Ads.h"

namespace platform::sdk {

void GameAnalytics::setCustomId(std::string_view id) {
    recordCall("gameAnalytics.setCustomId", {{"id", id}});
    customId_ = id;
}

void GameAnalytics::initialize() {
    recordCall("gameAnalytics.initialize");
    initialized_ = true;
}

void GameAnalytics::subscribeAdImpressions() {
    recordCall("gameAnalytics.subscribeAdImpressions");
    // impressions_ reads as disposed until the first subscription and again after reset(), so only
    // then is the feed joined.
    if (!impressions_.disposed()) return;
    impressions_ = ads().onAdRevenuePaid().subscribe([this](const AdRevenue& r) {
        send("adImpression:" + std::string(toString(r.format)), r.revenue, "adImpression");
    });
}

void GameAnalytics::setCustomDimension01(std::string_view value) {
    recordCall("gameAnalytics.setCustomDimension01", {{"value", value}});
    dimension01_ = value;
}

void GameAnalytics::setCustomDimension02(std::string_view value) {
    recordCall("gameAnalytics.setCustomDimension02", {{"value", value}});
    dimension02_ = value;
}

void GameAnalytics::newDesignEvent(std::string_view eventId) {
    // nullopt keeps the value out of the record, unlike an explicit 0, which is written.
    send(std::string(eventId), std::nullopt, "newDesignEvent");
}

void GameAnalytics::newDesignEvent(std::string_view eventId, double value) {
    send(std::string(eventId), value, "newDesignEvent");
}

void GameAnalytics::setEnabledEventSubmission(bool enabled) {
    recordCall("gameAnalytics.setEnabledEventSubmission", {{"value", enabled}});
    submission_ = enabled;
}

void GameAnalytics::setAdvertisingIdTracking(bool enabled) {
    recordCall("gameAnalytics.setAdvertisingIdTracking", {{"value", enabled}});
    adIdTracking_ = enabled;
}

void GameAnalytics::send(std::string id, std::optional<double> value, const char* what) {
    Event e{engine::Time::frame(), std::move(id), value, false, {}};
    // Before initialize() the reason is "not initialised" even if submission is off as well.
    if (!initialized_) {
        e.dropped = true;
        e.dropReason = "not initialised";
    } else if (!submission_) {
        e.dropped = true;
        e.dropReason = "submission off";
    }
    // Built before e is moved into events_. Dropped events are recorded and stored too, with their
    // reason.
    nlohmann::json args{{"id", e.id}};
    if (value) args["value"] = *value;
    if (e.dropped) args["dropped"] = e.dropReason;
    const std::string name = std::string("gameAnalytics.") + what;
    // An impression comes from the ad SDK, not from a game call.
    if (std::string_view(what) == "adImpression")
        recordEvent(name, std::move(args));
    else
        recordCall(name, std::move(args));
    keepNewest(events_, std::move(e));
}

std::vector<std::string> GameAnalytics::sentIds() const {
    std::vector<std::string> out;
    for (const auto& e : events_)
        if (!e.dropped) out.push_back(e.id);
    return out;
}

void GameAnalytics::reset() {
    // Ends the ad feed first, then goes back to a fresh object: uninitialised, with submission on
    // and no subscription.
    impressions_.dispose();
    *this = GameAnalytics{};
}

GameAnalytics& gameAnalytics() {
    static GameAnalytics instance;
    return instance;
}

}  // namespace platform::sdk
