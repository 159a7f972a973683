#pragma once
// Local notifications: the one channel, the notifications of the master table Push scheduled
// when the app goes to the background, and their cancellation.
//
// The game manager cancels everything at every pause and resume before it schedules again, and
// the start-up cancels everything once per launch, so at most one set is pending at a time and
// none while the game is in front.
#include <string>
#include <string_view>

class PushService {
public:
    static constexpr std::string_view ChannelId = "voltkin";
    static constexpr std::string_view ChannelTitle = "Voltkin Race";
    static constexpr std::string_view ChannelDesc = "Voltkin Race";
    static constexpr std::string_view SmallIcon = "icon_small";

    PushService() = default;

    bool IsPushOnAppealed() const;
    // Writes the column and saves.
    void SetIsPushOnAppealed(bool value);

    // The player's notification setting, then the channel (registered again at every launch).
    void SetSubscribe(bool IsSubscribe);
    // The channel with that id, name and description, importance High.
    static void RegisterChannel(const std::string& channel, const std::string& title,
                                const std::string& description);
    // While the player's setting is on: each Push row, in table order, fires once Time seconds
    // from now with badge 1.
    void SetLocalPush();
    static void AddSchedule(const std::string& title, const std::string& message, int badgeCount,
                            int elapsedTime, const std::string& channel);
    // One notification at the device's local date-time plus elapsedTime seconds, small icon
    // "icon_small".
    static void SetAndroidNotification(const std::string& title, const std::string& message, int badgeCount,
                                       int elapsedTime, const std::string& cannelId);
    // Cancels every scheduled notification, then removes every shown one.
    void DeleteLocalPush();
};
