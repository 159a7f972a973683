/*
 * Keeps one event log per API key and leads both sources, the game's sendEvent() and the ad SDK's
 * revenue feed, through add(), which marks, records and stores each event. The opt-in state at the
 * moment an event arrives decides whether it is dropped; a later change leaves stored events as
 * they are.
 */
#include "platform/sdk/attribution/Attribution.h"

#include <map>
#include <memory>

#include "engine/core/Time.h"
#include "platform/sdk/KeepNewest.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/ads/Ads.h"

namespace platform::sdk {
namespace {
std::map<std::string, std::unique_ptr<Attribution>, std::less<>>& instances() {
    static std::map<std::string, std::unique_ptr<Attribution>, std::less<>> m;
    return m;
}
}  // namespace

Attribution& Attribution::instance(std::string_view apiKey) {
    recordCall("attribution.instance", {{"key", redactSecret(apiKey)}});
    auto& m = instances();
    auto it = m.find(apiKey);
    // The map is keyed by the raw key, while the instance receives only the redacted one that
    // appears in the record.
    if (it == m.end())
        it = m.emplace(std::string(apiKey), std::make_unique<Attribution>(redactSecret(apiKey))).first;
    return *it->second;
}

void Attribution::resetAll() {
    for (auto& [key, inst] : instances()) inst->clearState();
}

void Attribution::clearState() {
    // Ends the feed too, so subscribeAdImpressions() has to be called again before impressions
    // arrive.
    impressions_.dispose();
    connected_ = false;
    customerUserId_.clear();
    optedIn_.reset();
    events_.clear();
}

void Attribution::connect() {
    recordCall("attribution.connect", {{"key", key_}});
    connected_ = true;
}

void Attribution::setCustomerUserId(std::string_view id) {
    recordCall("attribution.setCustomerUserId", {{"key", key_}, {"id", id}});
    customerUserId_ = id;
}

void Attribution::subscribeAdImpressions() {
    recordCall("attribution.subscribeAdImpressions", {{"key", key_}});
    // A live subscription returns here; a second one would add each impression twice.
    if (!impressions_.disposed()) return;
    impressions_ = ads().onAdRevenuePaid().subscribe([this](const AdRevenue& r) {
        add(Event{engine::Time::frame(), "adImpression:" + std::string(toString(r.format)), r.revenue, false},
            false);
    });
}

void Attribution::sendEvent(std::string_view name) {
    add(Event{engine::Time::frame(), std::string(name), 0, false}, true);
}

void Attribution::optIn() {
    recordCall("attribution.optIn", {{"key", key_}});
    optedIn_ = true;
}

void Attribution::optOut() {
    recordCall("attribution.optOut", {{"key", key_}});
    optedIn_ = false;
}

void Attribution::add(Event e, bool fromGame) {
    // An optedIn_ that was never set does not equal false, so events go out until optOut() is
    // called.
    e.dropped = optedIn_ == false;
    nlohmann::json args{{"key", key_}, {"name", e.name}};
    if (!fromGame) args["revenue"] = e.revenue;
    if (e.dropped) args["dropped"] = "opted out";
    if (fromGame)
        recordCall("attribution.sendEvent", std::move(args));
    else
        recordEvent("attribution.adImpression", std::move(args));
    keepNewest(events_, std::move(e));
}

std::vector<std::string> Attribution::sentNames() const {
    std::vector<std::string> out;
    for (const auto& e : events_)
        if (!e.dropped) out.push_back(e.name);
    return out;
}

}  // namespace platform::sdk
