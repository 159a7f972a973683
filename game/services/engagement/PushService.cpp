/*
 * Stores the player's notification choices and schedules local notifications from the Push table.
 * SetSubscribe saves the choice and registers the channel that SetLocalPush uses. SetLocalPush
 * cancels nothing itself; clearing earlier notifications is left to DeleteLocalPush.
 */
#include "game/services/engagement/PushService.h"

#include "game/base/time/QFTimeUtil.h"
#include "game/data/model/DBModel.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "platform/sdk/notifications/Notifications.h"

bool PushService::IsPushOnAppealed() const {
    const PlayerInfoDTO* row = Singleton<DBModel>::I().Player.PlayerInfo.Value();
    // A missing row reads as not yet appealed.
    return row && row->IsPushOnAppealed;
}

void PushService::SetIsPushOnAppealed(bool value) {
    auto& dao = Singleton<DBModel>::I().Player.PlayerInfo;
    PlayerInfoDTO* row = dao.Value();
    // Without a row the value is dropped, and IsPushOnAppealed goes on returning false.
    if (!row) return;
    row->IsPushOnAppealed = value;
    dao.SaveAll();
}

void PushService::SetSubscribe(bool IsSubscribe) {
    // The player service is stateless: a local one writes the same row when none is built yet.
    if (auto player = Service::Player())
        player->SetNoti(IsSubscribe);
    else
        PlayerService{}.SetNoti(IsSubscribe);
    // Runs for both choices. Android 8 and later show a notification only if its channel exists,
    // and registering an existing one again does no harm.
    RegisterChannel(std::string(ChannelId), std::string(ChannelTitle), std::string(ChannelDesc));
}

void PushService::RegisterChannel(const std::string& channel, const std::string& title,
                                  const std::string& description) {
    // Android fixes a channel's importance when it is first created, so raising it here later has
    // no effect on devices that already have the channel.
    platform::sdk::notifications().registerChannel(
        {channel, title, description, platform::sdk::NotificationImportance::High});
}

void PushService::SetLocalPush() {
    const PlayerInfoDTO* row = Singleton<DBModel>::I().Player.PlayerInfo.Value();
    // Notifications turned off and a missing row both mean that nothing is scheduled.
    if (!row || !row->EnableNoti) return;
    for (const PushDTO& push : Singleton<DBModel>::I().Game.Push.Values()) {
        AddSchedule(push.Title, push.Desc, 1, push.Time, std::string(ChannelId));
    }
}

void PushService::AddSchedule(const std::string& title, const std::string& message, int badgeCount,
                              int elapsedTime, const std::string& channel) {
    SetAndroidNotification(title, message, badgeCount, elapsedTime, channel);
}

void PushService::SetAndroidNotification(const std::string& title, const std::string& message, int badgeCount,
                                         int elapsedTime, const std::string& cannelId) {
    platform::sdk::Notification notification;
    notification.title = title;
    notification.text = message;
    notification.smallIcon = std::string(SmallIcon);
    // The delay counts from this call and must be in the unit GetUnixTime returns. The base is the
    // local clock, so the result suits fireTimeLocal and is not a UTC timestamp.
    notification.fireTimeLocal = QFTimeUtil::GetUnixTime(QFTimeUtil::GetLocalNow()) + elapsedTime;
    notification.badge = badgeCount;
    platform::sdk::notifications().schedule(notification, cannelId);
}

void PushService::DeleteLocalPush() {
    auto& sdk = platform::sdk::notifications();
    // Removes notifications still waiting to fire; the next call removes those already shown to
    // the player.
    sdk.cancelAllScheduled();
    sdk.cancelAllDisplayed();
}
