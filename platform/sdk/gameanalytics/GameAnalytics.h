#pragma once
// The game analytics SDK (simulated): custom id and dimensions, design events and ad-revenue
// impressions. Events sent before initialize() or while event submission is off are recorded as
// dropped, not sent. One instance, gameAnalytics(), lives for the whole process.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/ads/AdTypes.h"

namespace platform::sdk {

class GameAnalytics {
public:
    void setCustomId(std::string_view id);
    void initialize();
    // Reports every paid ad impression of the ad mediation SDK from now on (once, however often
    // it is called).
    void subscribeAdImpressions();
    void setCustomDimension01(std::string_view value);
    void setCustomDimension02(std::string_view value);
    void newDesignEvent(std::string_view eventId);
    void newDesignEvent(std::string_view eventId, double value);
    void setEnabledEventSubmission(bool enabled);
    void setAdvertisingIdTracking(bool enabled);

    // --- Inspection ---------------------------------------------------------------------------
    struct Event {
        int64_t frame = 0;
        std::string id;  // the design-event id, or "adImpression:<format>" for an impression
        std::optional<double> value;
        bool dropped = false;
        std::string dropReason;  // "not initialised" or "submission off"
    };
    const std::deque<Event>& events() const { return events_; }
    // The ids of the events actually sent, in order.
    std::vector<std::string> sentIds() const;
    bool initialized() const { return initialized_; }
    const std::string& customId() const { return customId_; }
    const std::string& customDimension01() const { return dimension01_; }
    const std::string& customDimension02() const { return dimension02_; }
    bool eventSubmission() const { return submission_; }
    std::optional<bool> advertisingIdTracking() const { return adIdTracking_; }

    void reset();

private:
    void send(std::string id, std::optional<double> value, const char* what);
    bool initialized_ = false;
    bool submission_ = true;
    std::optional<bool> adIdTracking_;
    std::string customId_, dimension01_, dimension02_;
    std::deque<Event> events_;
    engine::Disposable impressions_;
};

GameAnalytics& gameAnalytics();

}  // namespace platform::sdk
