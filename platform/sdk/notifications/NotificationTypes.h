#pragma once
// Plain data of the local-notification sim.
#include <cstdint>
#include <string>

namespace platform::sdk {

enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    // Local date-time as seconds from 1970-01-01 00:00 local (no time-zone conversion).
    int64_t fireTimeLocal = 0;
    int badge = 0;
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    Notification notification;
};

}  // namespace platform::sdk
