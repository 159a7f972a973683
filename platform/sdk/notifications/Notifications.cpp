/*
 * Holds scheduled local notifications and moves them to displayed_ once their local fire time is
 * reached. The constructor adds a frame hook that runs tick(), and the destructor removes it. A
 * channel must be registered before schedule() is called for it, since an unknown channel is
 * turned down.
 */
#include "platform/sdk/notifications/Notifications.h"

#include "engine/core/FrameOrder.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "platform/sdk/Recorder.h"

namespace platform::sdk {
namespace {

nlohmann::json toJson(const ScheduledNotification& s) {
    return {{"id", s.id},
            {"channel", s.channelId},
            {"title", s.notification.title},
            {"text", s.notification.text},
            {"smallIcon", s.notification.smallIcon},
            {"fireTimeLocal", s.notification.fireTimeLocal},
            {"badge", s.notification.badge}};
}

}  // namespace

Notifications::Notifications() {
    // The hook captures this, so the object must stay at one address for as long as the hook is
    // registered.
    hook_ =
        engine::addFrameHook(engine::Phase::Begin, engine::frameOrder::NotificationClock, [this] { tick(); });
}

Notifications::~Notifications() {
    engine::removeFrameHook(hook_);
}

void Notifications::registerChannel(const NotificationChannel& channel) {
    recordCall("notifications.registerChannel", {{"id", channel.id},
                                                 {"name", channel.name},
                                                 {"description", channel.description},
                                                 {"importance", static_cast<int>(channel.importance)}});
    // Registering an id again replaces the channel; notifications already scheduled hold only the
    // id and stay as they are.
    channels_[channel.id] = channel;
}

int Notifications::schedule(const Notification& notification, std::string_view channelId) {
    ScheduledNotification s{0, std::string(channelId), notification};
    const bool known = channels_.find(channelId) != channels_.end();
    // An id is taken only for a known channel, so a rejected request leaves no gap: ids run 1, 2,
    // 3, and 0 remains free to mean rejected.
    if (known) s.id = nextId_++;
    nlohmann::json args = toJson(s);
    if (!known) {
        args["ignored"] = "unknown channel";
        engine::log::warn("notifications: no channel " + s.channelId);
    }
    recordCall("notifications.schedule", std::move(args));
    if (!known) return 0;
    scheduled_.push_back(std::move(s));
    return scheduled_.back().id;
}

void Notifications::cancelAllScheduled() {
    recordCall("notifications.cancelAllScheduled", {{"count", scheduled_.size()}});
    scheduled_.clear();
}

void Notifications::cancelAllDisplayed() {
    recordCall("notifications.cancelAllDisplayed", {{"count", displayed_.size()}});
    displayed_.clear();
}

int64_t Notifications::nowLocal() {
    const int64_t utc = engine::WallClock::nowUtc();
    // The offset is looked up for this very moment. With utc 1000 and an offset of 3600 the result
    // is 4600.
    return utc + engine::WallClock::localOffset(utc);
}

void Notifications::tick() {
    if (scheduled_.empty()) return;
    const int64_t now = nowLocal();
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        // A fire time equal to now is due, and one already past is shown at the next tick. Several
        // due together are shown in the order they were scheduled, not by fire time.
        if (it->notification.fireTimeLocal > now) {
            ++it;
            continue;
        }
        // Recorded before the move below, which takes the strings out of the entry.
        recordEvent("notifications.displayed", toJson(*it));
        displayed_.push_back(std::move(*it));
        // erase() returns the following element, so this branch must not advance the iterator
        // itself.
        it = scheduled_.erase(it);
    }
}

// The frame hook stays registered, so notifications scheduled after a reset still fire; their ids
// start again from 1.
void Notifications::reset() {
    channels_.clear();
    scheduled_.clear();
    displayed_.clear();
    nextId_ = 1;
}

Notifications& notifications() {
    static Notifications instance;
    return instance;
}

}  // namespace platform::sdk
