#pragma once
// Local notifications (simulated). Scheduled notifications move to "displayed" in phase 1 of the
// first frame whose local wall-clock time has reached their fire time; in headless mode that is
// the virtual wall clock. A notification for a channel that was never registered is not shown
// (schedule returns 0), as on the device. One instance, notifications(), lives for the process.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "platform/sdk/notifications/NotificationTypes.h"

namespace platform::sdk {

class Notifications {
public:
    Notifications();
    ~Notifications();
    Notifications(const Notifications&) = delete;
    Notifications& operator=(const Notifications&) = delete;

    void registerChannel(const NotificationChannel& channel);
    // Returns the notification's id (> 0), or 0 when the channel is unknown.
    int schedule(const Notification& notification, std::string_view channelId);
    void cancelAllScheduled();
    void cancelAllDisplayed();

    // --- Inspection ---------------------------------------------------------------------------
    const std::map<std::string, NotificationChannel, std::less<>>& channels() const { return channels_; }
    const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }
    const std::vector<ScheduledNotification>& displayed() const { return displayed_; }

    // The local wall-clock time in seconds from 1970-01-01 00:00 local, from the engine's wall
    // clock (virtual in headless mode).
    static int64_t nowLocal();

    void reset();

private:
    void tick();
    std::map<std::string, NotificationChannel, std::less<>> channels_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<ScheduledNotification> displayed_;
    int nextId_ = 1;
    engine::HookId hook_ = 0;
};

Notifications& notifications();

}  // namespace platform::sdk
