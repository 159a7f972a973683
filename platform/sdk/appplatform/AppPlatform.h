#pragma once
// The mobile app platform SDK (simulated): dependency check, remote configuration, analytics,
// crash-report switches and the installation token. Every Future resolves on a later frame,
// exactly once, unless scripted to never answer. After a dependency check that answered
// Unavailable, fetches, activations and token requests fail; getString still answers from the
// defaults. One instance, appPlatform(), lives for the whole process.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/task/Promise.h"
#include "platform/sdk/appplatform/AppPlatformScript.h"

namespace platform::sdk {

class AppPlatform {
public:
    engine::Future<DependencyStatus> checkAndFixDependencies();

    // Remote configuration.
    void setDefaults(std::map<std::string, std::string, std::less<>> defaults);
    // A fetch within cacheAgeSeconds of the last successful one is answered from the cache.
    engine::Future<bool> fetch(double cacheAgeSeconds);
    // Pending before the first answer and while a fetch is under way.
    FetchStatus lastFetchStatus() const;
    // True when fetched values were waiting and are now active.
    engine::Future<bool> activate();
    // The active value, else the default, else "".
    std::string getString(std::string_view key);

    // Analytics. Events logged while collection is off are recorded as dropped.
    void setUserId(std::string_view id);
    void setUserProperty(std::string_view name, std::string_view value);
    void logEvent(std::string_view name);
    void setAnalyticsCollectionEnabled(bool enabled);

    // Crash reporting. testCrash() only writes a log line; nothing aborts.
    void setCrashCollectionEnabled(bool enabled);
    void testCrash();

    // The empty string when the request fails.
    engine::Future<std::string> getInstallationToken();

    // --- Inspection ---------------------------------------------------------------------------
    struct LoggedEvent {
        int64_t frame = 0;
        std::string name;
        bool dropped = false;
    };
    const std::deque<LoggedEvent>& loggedEvents() const { return events_; }
    std::vector<std::string> sentEventNames() const;
    const std::string& userId() const { return userId_; }
    const std::map<std::string, std::string, std::less<>>& userProperties() const { return properties_; }
    std::optional<bool> analyticsCollection() const { return analyticsCollection_; }
    std::optional<bool> crashCollection() const { return crashCollection_; }
    int testCrashes() const { return testCrashes_; }

    AppPlatformScript& script() { return script_; }
    void applyScript(const nlohmann::json& section);
    void reset();

private:
    bool unavailable() const { return dependencies_ == DependencyStatus::Unavailable; }

    AppPlatformScript script_;
    std::optional<DependencyStatus> dependencies_;
    std::map<std::string, std::string, std::less<>> defaults_, fetched_, active_;
    bool fetchedWaiting_ = false;
    int fetchesInFlight_ = 0;
    std::optional<FetchStatus> lastFetch_;
    std::optional<double> lastSuccessfulFetchAt_;  // unscaled seconds

    std::string userId_;
    std::map<std::string, std::string, std::less<>> properties_;
    std::optional<bool> analyticsCollection_, crashCollection_;
    std::deque<LoggedEvent> events_;
    int testCrashes_ = 0;
};

AppPlatform& appPlatform();

}  // namespace platform::sdk
