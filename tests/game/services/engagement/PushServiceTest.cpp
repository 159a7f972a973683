// Local notifications against the recording notification SDK, and the game manager's pause
// handler: cancel everything, then schedule the master notifications and save the player.
#include <gtest/gtest.h>

#include "engine/core/WallClock.h"
#include "game/base/time/QFTimeUtil.h"
#include "game/services/PlayerServiceFixture.h"
#include "game/services/engagement/PushService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "platform/sdk/notifications/Notifications.h"

namespace {

using core_services_test::ServicesTest;
using platform::sdk::notifications;

PushDTO Push(int id, int seconds, std::string title, std::string desc) {
    PushDTO p;
    p.Id = id;
    p.Time = seconds;
    p.Title = std::move(title);
    p.Desc = std::move(desc);
    return p;
}

// Runs with a virtual clock, because the tests compare fire times for exact equality and step the
// clock forward to make a notification due.
class PushServiceTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::WallClock::setVirtualNow(1750000000);
    }
    // Sets up just the player and push services without running the start-up, which
    // PauseBeforeTheStartUpEndsDoesNothing depends on. The player service must be in gm_ before
    // Service::Player() is used to initialise it.
    void UseServices() {
        gm_->PlayerService = std::make_shared<PlayerService>();
        gm_->PushService = std::make_shared<PushService>();
        Service::Player()->Init();
    }
    // Seconds for the local time as QFTimeUtil gives them; the expected fireTimeLocal values are
    // counted from this.
    static int64_t LocalNow() { return QFTimeUtil::GetUnixTime(QFTimeUtil::GetLocalNow()); }
};

TEST_F(PushServiceTest, SubscribeTurnsTheSettingOnAndRegistersTheChannel) {
    UseServices();
    Service::Push()->SetSubscribe(true);
    EXPECT_TRUE(Service::Player()->Noti());
    // Reading the stored table from outside shows that SetSubscribe saved the setting and did not
    // just change it in memory.
    EXPECT_EQ(StoredPlayerInfoFromAnotherProcess({"enable_noti"})["enable_noti"], "1");
    const auto* call = platform::sdk::recorder().last("notifications.registerChannel");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args, (nlohmann::json{{"id", "voltkin"},
                                          {"name", "Voltkin Race"},
                                          {"description", "Voltkin Race"},
                                          {"importance", 4}}));
    Service::Push()->SetSubscribe(false);
    EXPECT_FALSE(Service::Player()->Noti());
    // The channel is registered whichever way the setting goes: once for true above and once more
    // for false, which makes two.
    EXPECT_EQ(platform::sdk::recorder().count("notifications.registerChannel"), 2u);
}

TEST_F(PushServiceTest, ScheduleFollowsTheMasterRowsAndTheSetting) {
    UseServices();
    // Time is a delay in seconds counted from the moment of scheduling, so these rows fire one
    // hour and one day later. The empty texts of the second row check that a row is not skipped
    // for having none.
    Db().Game.Push.Cache = {Push(1, 3600, "Come back", "Your runner waits"), Push(2, 86400, "", "")};
    PushService& push = *Service::Push();

    push.SetLocalPush();  // the setting is off on a new profile
    EXPECT_TRUE(notifications().scheduled().empty());

    push.SetSubscribe(true);
    // Read directly before scheduling, so that both sides start from the same second.
    const int64_t now = LocalNow();
    push.SetLocalPush();
    const auto& scheduled = notifications().scheduled();
    // A fatal check, because the lines below index both entries.
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].channelId, "voltkin");
    EXPECT_EQ(scheduled[0].notification.title, "Come back");
    EXPECT_EQ(scheduled[0].notification.text, "Your runner waits");
    EXPECT_EQ(scheduled[0].notification.smallIcon, "icon_small");
    EXPECT_EQ(scheduled[0].notification.badge, 1);
    EXPECT_EQ(scheduled[0].notification.fireTimeLocal, now + 3600);
    EXPECT_EQ(scheduled[1].notification.title, "");  // passed on unchanged
    EXPECT_EQ(scheduled[1].notification.fireTimeLocal, now + 86400);

    // What was scheduled is in the data folder's SDK event log.
    const std::string log = ReadEventLog();
    EXPECT_NE(log.find("\"notifications.schedule\""), std::string::npos) << log;
    EXPECT_NE(log.find("Your runner waits"), std::string::npos) << log;
    // The log holds the absolute fire time, not the delay from the master row.
    EXPECT_NE(log.find(std::to_string(now + 86400)), std::string::npos) << log;

    // The first one is shown once its time has come; deleting removes scheduled and shown ones.
    engine::WallClock::setVirtualNow(1750000000 + 3600);
    // Due notifications move from scheduled to displayed while a frame runs. At 3600 seconds the
    // first row is due and the second still has 86400 - 3600 = 82800 to go, hence one in each
    // list.
    app_->runFrames(1);
    ASSERT_EQ(notifications().displayed().size(), 1u);
    EXPECT_EQ(notifications().scheduled().size(), 1u);
    // Clearing the recorder leaves only the calls made by DeleteLocalPush in the exact comparison
    // below.
    platform::sdk::recorder().clear();
    push.DeleteLocalPush();
    EXPECT_EQ(CallNames("notifications."), (std::vector<std::string>{"notifications.cancelAllScheduled",
                                                                     "notifications.cancelAllDisplayed"}));
    EXPECT_TRUE(notifications().scheduled().empty());
    EXPECT_TRUE(notifications().displayed().empty());
}

TEST_F(PushServiceTest, PauseCancelsThenSchedulesAndResumeCancels) {
    // The rows go into remoteGame_ and not into the local cache, and before StartUp, since the
    // start-up's load is what brings them to the services.
    remoteGame_.Push.Cache = {Push(1, 3600, "One hour", "a"), Push(2, 86400, "One day", "b")};
    ASSERT_TRUE(StartUp());
    // The start-up's own steps: cancel once, turn notifications on, register the channel.
    Service::Push()->DeleteLocalPush();
    Service::Push()->SetSubscribe(true);

    Info().Coin = 321;  // edited without a save: the pause saves the table
    platform::sdk::recorder().clear();
    engine::App::simulatePause(true);
    // The pause is handled by the time this frame has run; checking without it could look too
    // early.
    app_->runFrames(1);
    // Two cancels followed by one schedule for each of the two rows. With the order reversed, the
    // cancels would remove what the pause had just scheduled.
    EXPECT_EQ(
        CallNames("notifications."),
        (std::vector<std::string>{"notifications.cancelAllScheduled", "notifications.cancelAllDisplayed",
                                  "notifications.schedule", "notifications.schedule"}));
    ASSERT_EQ(notifications().scheduled().size(), 2u);
    EXPECT_EQ(notifications().scheduled()[0].notification.title, "One hour");
    EXPECT_EQ(notifications().scheduled()[1].notification.title, "One day");
    EXPECT_EQ(StoredPlayerInfoFromAnotherProcess({"coin"})["coin"], "321");

    platform::sdk::recorder().clear();
    engine::App::simulatePause(false);
    app_->runFrames(1);
    EXPECT_EQ(CallNames("notifications."), (std::vector<std::string>{"notifications.cancelAllScheduled",
                                                                     "notifications.cancelAllDisplayed"}));
    EXPECT_TRUE(notifications().scheduled().empty());

    // Pausing twice never leaves two sets pending.
    engine::App::simulatePause(true);
    app_->runFrames(1);
    engine::App::simulatePause(true);
    app_->runFrames(1);
    // The second pause cancels the first pair before adding its own: two pending, where scheduling
    // alone would have left four.
    EXPECT_EQ(notifications().scheduled().size(), 2u);

    // With the player's setting off, a pause only cancels.
    Service::Player()->SetNoti(false);
    engine::App::simulatePause(true);
    app_->runFrames(1);
    // Two were pending from the previous pause, so an empty list shows that the cancel ran even
    // though the setting is off.
    EXPECT_TRUE(notifications().scheduled().empty());
}

TEST_F(PushServiceTest, PauseBeforeTheStartUpEndsDoesNothing) {
    UseServices();
    // The setting is on and a row is waiting, so the unfinished start-up is the only thing left
    // that can hold the pause handler back.
    Service::Player()->SetNoti(true);
    Db().Game.Push.Cache = {Push(1, 60, "t", "d")};
    platform::sdk::recorder().clear();
    engine::App::simulatePause(true);
    app_->runFrames(1);
    // Not even the cancel calls are made, unlike a pause with the setting off.
    EXPECT_TRUE(CallNames("notifications.").empty());
}

}  // namespace
