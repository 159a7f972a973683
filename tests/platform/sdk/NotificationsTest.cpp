/*
 * Tests scheduled notifications against a virtual wall clock. Fire times are local seconds, so the
 * fixture fixes the time zone and the start time, and registers the channel that the tests
 * schedule on. Moving the clock shows nothing by itself: a frame has to be stepped afterwards, and
 * that moves due notifications from the scheduled to the displayed list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "SdkFixture.h"
#include "engine/core/WallClock.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/notifications/Notifications.h"

using namespace platform::sdk;
using testsupport::stepFrame;
using testsupport::stepFrames;

namespace {

class NotificationsTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        // The base comes first because it resets the sims; a channel registered before it would be
        // lost.
        SdkTest::SetUp();
        // Copied into a string because the pointer from getenv() may not survive the change of TZ
        // below. An empty string stands for "was not set" in TearDown().
        savedTz = std::getenv("TZ") ? std::getenv("TZ") : "";
        engine::WallClock::setTimeZone("Asia/Tokyo");  // fire times are local: +9 h here
        engine::WallClock::useVirtual(kStartUtc);
        notifications().registerChannel(
            {"voltkin", "Voltkin Race", "Voltkin Race", NotificationImportance::High});
    }
    void TearDown() override {
        // An unset TZ has to be removed, not set to an empty text, since POSIX systems commonly
        // read an empty TZ as UTC. tzset() then makes the C library take up the change.
        if (savedTz.empty()) {
            ::unsetenv("TZ");
            ::tzset();
        } else {
            engine::WallClock::setTimeZone(savedTz);
        }
        SdkTest::TearDown();
    }
    // The local fire time `seconds` from now, as the game computes it.
    Notification at(int64_t seconds, const char* title) {
        // The final 1 is the badge number. The fire time is taken from the clock at the time of
        // this call, so advancing the clock later brings it closer.
        return Notification{title, "text", "icon_small", Notifications::nowLocal() + seconds, 1};
    }
    // Moves only the wall clock and leaves the frame count alone; callers step a frame to let the
    // sim notice.
    void advance(int64_t seconds) { engine::WallClock::setVirtualNow(engine::WallClock::nowUtc() + seconds); }

    static constexpr int64_t kStartUtc = 1'700'000'000;
    std::string savedTz;
};

TEST_F(NotificationsTest, ScheduledNotificationsAreDisplayedWhenTheClockReachesThem) {
    EXPECT_EQ(Notifications::nowLocal(), kStartUtc + 9 * 3600);
    // A positive id means accepted; 0 is the answer for a notification that was refused.
    EXPECT_GT(notifications().schedule(at(3600, "hour"), "voltkin"), 0);
    EXPECT_GT(notifications().schedule(at(86400, "day"), "voltkin"), 0);
    stepFrame();
    EXPECT_EQ(notifications().scheduled().size(), 2u);
    EXPECT_TRUE(notifications().displayed().empty());

    // One second short of the hour nothing shows; at exactly 3600 it does, so the fire time itself
    // counts as due.
    advance(3599);
    stepFrame();
    EXPECT_TRUE(notifications().displayed().empty());
    advance(1);
    stepFrame();
    ASSERT_EQ(notifications().displayed().size(), 1u);
    EXPECT_EQ(notifications().displayed()[0].notification.title, "hour");
    EXPECT_EQ(notifications().displayed()[0].notification.badge, 1);
    EXPECT_EQ(notifications().scheduled().size(), 1u);
    EXPECT_EQ(recorder().last("notifications.displayed")->args["title"], "hour");

    // The clock now stands at 3600 + 86400 = 90000 seconds after the start, past the 86400 of the
    // "day" notification.
    advance(86400);
    stepFrame();
    EXPECT_EQ(notifications().displayed().size(), 2u);
    EXPECT_TRUE(notifications().scheduled().empty());
}

TEST_F(NotificationsTest, CancellingClearsScheduledAndDisplayedSeparately) {
    // Due at once, but it is not displayed until the next frame is stepped.
    notifications().schedule(at(0, "now"), "voltkin");
    notifications().schedule(at(60, "later"), "voltkin");
    stepFrame();
    ASSERT_EQ(notifications().displayed().size(), 1u);
    notifications().cancelAllScheduled();
    EXPECT_TRUE(notifications().scheduled().empty());
    EXPECT_EQ(notifications().displayed().size(), 1u);
    notifications().cancelAllDisplayed();
    EXPECT_TRUE(notifications().displayed().empty());
    advance(120);
    stepFrame();
    EXPECT_TRUE(notifications().displayed().empty()) << "a cancelled notification never shows";
}

TEST_F(NotificationsTest, UnknownChannelsShowNothingAndChannelsAreRecorded) {
    // The sim refuses the request by returning 0, and the call is still recorded with the reason
    // it was ignored.
    EXPECT_EQ(notifications().schedule(at(0, "lost"), "nochannel"), 0);
    stepFrame();
    EXPECT_TRUE(notifications().displayed().empty());
    EXPECT_EQ(recorder().last("notifications.schedule")->args["ignored"], "unknown channel");
    const auto* reg = recorder().last("notifications.registerChannel");
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->args["importance"], 4);
    EXPECT_EQ(notifications().channels().at("voltkin").name, "Voltkin Race");
}

}  // namespace
