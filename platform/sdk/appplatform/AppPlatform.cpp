/*
 * Answers the game's requests from a script. A request method records the call, takes the next
 * step of its script and hands a lambda to deliver(), which later updates the members, records the
 * outcome and then resolves the promise. Remote values pass through three maps: a delivered fetch
 * fills fetched_, activate() copies that to active_, and getString() reads active_ before
 * defaults_. Once a dependency check has delivered Unavailable, later fetches, activations and
 * token requests fail.
 */
#include "platform/sdk/appplatform/AppPlatform.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/sdk/Delivery.h"
#include "platform/sdk/KeepNewest.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/ScriptJson.h"

namespace platform::sdk {
namespace {

const char* toString(DependencyStatus s) {
    return s == DependencyStatus::Available ? "available" : "unavailable";
}

const char* toString(FetchStatus s) {
    switch (s) {
        case FetchStatus::Success:
            return "success";
        case FetchStatus::Failure:
            return "failure";
        case FetchStatus::Pending:
            return "pending";
    }
    return "unknown";
}

}  // namespace

engine::Future<DependencyStatus> AppPlatform::checkAndFixDependencies() {
    recordCall("appPlatform.checkAndFixDependencies");
    engine::Promise<DependencyStatus> promise;
    const DependencyStep step = script_.dependencies.next(DependencyStep{});
    // The status takes effect only on delivery, so a fetch made while the check is still under way
    // is not yet refused. It is stored before resolve(), so whoever waits on the Future finds the
    // new state in place.
    deliver(step.latency, [this, promise, status = step.status]() mutable {
        dependencies_ = status;
        recordEvent("appPlatform.dependenciesChecked", {{"status", toString(status)}});
        promise.resolve(status);
    });
    return promise.future();
}

void AppPlatform::setDefaults(std::map<std::string, std::string, std::less<>> defaults) {
    // Recorded before the move, which takes the content out of the argument. The new map replaces
    // the old defaults as a whole.
    recordCall("appPlatform.setDefaults", {{"defaults", defaults}});
    defaults_ = std::move(defaults);
}

engine::Future<bool> AppPlatform::fetch(double cacheAgeSeconds) {
    recordCall("appPlatform.fetch", {{"cacheAgeSeconds", cacheAgeSeconds}});
    engine::Promise<bool> promise;
    ++fetchesInFlight_;
    // The script is asked even if a branch below then replaces the step.
    FetchStep step = script_.fetch.next(FetchStep{});
    bool fromCache = false;
    // Availability is judged at the call here, but on delivery in activate(). It is tested before
    // the cache, so an outage beats a fresh cache.
    if (unavailable()) {
        step = FetchStep{false, Latency{}};
    } else if (cacheAgeSeconds > 0 && lastSuccessfulFetchAt_ &&
               engine::Time::unscaledTime() - *lastSuccessfulFetchAt_ < cacheAgeSeconds) {
        // With cacheAgeSeconds 60 and the last success at 100, a call at 159 is answered from the
        // cache (59 < 60) and one at 160 is not. An age of 0 or less skips the cache.
        step = FetchStep{true, Latency{}};
        fromCache = true;
    }
    deliver(step.latency, [this, promise, success = step.success, fromCache]() mutable {
        --fetchesInFlight_;
        lastFetch_ = success ? FetchStatus::Success : FetchStatus::Failure;
        // A cache hit counts as success but leaves fetched_ and the timestamp alone, so it gives
        // activate() nothing new and does not prolong the cache. A failure keeps values still
        // waiting from an earlier fetch.
        if (success && !fromCache) {
            fetched_ = {script_.remoteValues.begin(), script_.remoteValues.end()};
            fetchedWaiting_ = true;
            lastSuccessfulFetchAt_ = engine::Time::unscaledTime();
        }
        recordEvent("appPlatform.fetchCompleted",
                    {{"status", toString(*lastFetch_)}, {"fromCache", fromCache}});
        promise.resolve(success);
    });
    return promise.future();
}

FetchStatus AppPlatform::lastFetchStatus() const {
    // With two fetches overlapping, the first answer sets lastFetch_, yet the result stays Pending
    // until the second is in.
    if (fetchesInFlight_ > 0 || !lastFetch_) return FetchStatus::Pending;
    return *lastFetch_;
}

engine::Future<bool> AppPlatform::activate() {
    recordCall("appPlatform.activate");
    engine::Promise<bool> promise;
    const ActivateStep step = script_.activate.next(ActivateStep{});
    deliver(step.latency, [this, promise]() mutable {
        // A second activate() with no new fetch in between yields false.
        const bool activated = !unavailable() && fetchedWaiting_;
        if (activated) {
            // The whole map is replaced: a key absent from the new fetch falls back to its
            // default.
            active_ = fetched_;
            fetchedWaiting_ = false;
        }
        recordEvent("appPlatform.activateCompleted", {{"activated", activated}});
        promise.resolve(activated);
    });
    return promise.future();
}

std::string AppPlatform::getString(std::string_view key) {
    std::string value;
    // An active value wins even when it is empty; only an absent key goes on to the defaults.
    if (auto it = active_.find(key); it != active_.end())
        value = it->second;
    else if (auto d = defaults_.find(key); d != defaults_.end())
        value = d->second;
    recordQuery("appPlatform.getString", {{"key", key}}, value);
    return value;
}

void AppPlatform::setUserId(std::string_view id) {
    recordCall("appPlatform.setUserId", {{"id", id}});
    userId_ = id;
}

void AppPlatform::setUserProperty(std::string_view name, std::string_view value) {
    recordCall("appPlatform.setUserProperty", {{"name", name}, {"value", value}});
    properties_[std::string(name)] = value;
}

void AppPlatform::logEvent(std::string_view name) {
    // An unset optional does not equal false, so events count as sent until collection is switched
    // off explicitly.
    const bool dropped = analyticsCollection_ == false;
    nlohmann::json args{{"name", name}};
    if (dropped) args["dropped"] = "collection off";
    recordCall("appPlatform.logEvent", std::move(args));
    keepNewest(events_, LoggedEvent{engine::Time::frame(), std::string(name), dropped});
}

void AppPlatform::setAnalyticsCollectionEnabled(bool enabled) {
    recordCall("appPlatform.setAnalyticsCollectionEnabled", {{"value", enabled}});
    analyticsCollection_ = enabled;
}

void AppPlatform::setCrashCollectionEnabled(bool enabled) {
    recordCall("appPlatform.setCrashCollectionEnabled", {{"value", enabled}});
    crashCollection_ = enabled;
}

void AppPlatform::testCrash() {
    recordCall("appPlatform.testCrash");
    ++testCrashes_;
    engine::log::warn("crash reporting: test crash requested (simulated; the app goes on)");
}

engine::Future<std::string> AppPlatform::getInstallationToken() {
    recordCall("appPlatform.getInstallationToken");
    engine::Promise<std::string> promise;
    TokenStep step = script_.token.next(TokenStep{});
    // Overrides the scripted step, so the caller gets an empty token after the default latency.
    if (unavailable()) step = TokenStep{false, {}, Latency{}};
    deliver(step.latency, [promise, step]() mutable {
        const std::string token = step.success ? step.value : std::string{};
        recordEvent("appPlatform.installationToken",
                    {{"success", step.success}, {"token", redactSecret(token)}});
        promise.resolve(token);
    });
    return promise.future();
}

std::vector<std::string> AppPlatform::sentEventNames() const {
    std::vector<std::string> out;
    for (const auto& e : events_)
        if (!e.dropped) out.push_back(e.name);
    return out;
}

void AppPlatform::applyScript(const nlohmann::json& section) {
    using namespace script;
    readEntries(member(section, "dependencies"), script_.dependencies, DependencyStep{},
                [](const Json& e, const DependencyStep& d) {
                    DependencyStep s = d;
                    // Any text other than "unavailable", a misspelling included, reads as
                    // available.
                    const std::string status = readString(e, "status", "available");
                    s.status =
                        status == "unavailable" ? DependencyStatus::Unavailable : DependencyStatus::Available;
                    s.latency = readLatency(e, d.latency);
                    return s;
                });
    readEntries(member(section, "fetch"), script_.fetch, FetchStep{}, [](const Json& e, const FetchStep& d) {
        return FetchStep{readBool(e, "success", d.success), readLatency(e, d.latency)};
    });
    readEntries(member(section, "activate"), script_.activate, ActivateStep{},
                [](const Json& e, const ActivateStep& d) { return ActivateStep{readLatency(e, d.latency)}; });
    readEntries(member(section, "token"), script_.token, TokenStep{}, [](const Json& e, const TokenStep& d) {
        return TokenStep{readBool(e, "success", d.success), readString(e, "value", d.value),
                         readLatency(e, d.latency)};
    });
    // Merges into the existing values: keys not named here stay, and values that aren't strings
    // are skipped, so 5 is ignored while "5" is taken.
    if (const Json& values = member(section, "remoteValues"); values.is_object()) {
        for (const auto& [key, v] : values.items()) {
            if (v.is_string()) script_.remoteValues[key] = v.get<std::string>();
        }
    }
}

void AppPlatform::reset() {
    *this = AppPlatform{};
}

AppPlatform& appPlatform() {
    static AppPlatform instance;
    return instance;
}

}  // namespace platform::sdk
