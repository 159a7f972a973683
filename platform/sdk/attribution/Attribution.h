#pragma once
// The attribution SDK (simulated). The SDK keeps one instance per API key: instance(apiKey).
// Events sent while opted out are recorded as dropped. Ad-revenue impressions come from the ad
// mediation SDK's revenue feed once subscribed. Instances live for the whole process.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/SdkEvent.h"

namespace platform::sdk {

class Attribution {
public:
    static Attribution& instance(std::string_view apiKey);
    // Every instance back to a fresh process (instances stay valid, their state is cleared).
    static void resetAll();

    void connect();
    void setCustomerUserId(std::string_view id);
    // Once, however often it is called.
    void subscribeAdImpressions();
    void sendEvent(std::string_view name);
    void optIn();
    void optOut();

    // --- Inspection ---------------------------------------------------------------------------
    struct Event {
        int64_t frame = 0;
        std::string name;  // the event name, or "adImpression:<format>"
        double revenue = 0;
        bool dropped = false;
    };
    const std::deque<Event>& events() const { return events_; }
    std::vector<std::string> sentNames() const;
    bool connected() const { return connected_; }
    const std::string& customerUserId() const { return customerUserId_; }
    std::optional<bool> optedIn() const { return optedIn_; }

    explicit Attribution(std::string redactedKey) : key_(std::move(redactedKey)) {}

private:
    void add(Event e, bool fromGame);
    void clearState();
    std::string key_;  // redacted, for the record
    bool connected_ = false;
    std::string customerUserId_;
    std::optional<bool> optedIn_;
    std::deque<Event> events_;
    engine::Disposable impressions_;
};

}  // namespace platform::sdk
