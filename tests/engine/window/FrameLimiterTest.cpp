#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/window/FrameLimiter.h"

namespace {

using engine::window::FrameLimiter;
using Clock = FrameLimiter::Clock;
using std::chrono::microseconds;

// A clock that moves only when told, and a sleep that records its deadline and jumps there.
struct FakeTime {
    Clock::time_point now{};
    int reads = 0;
    std::vector<double> sleepsMs;  // deadline - now at each sleep

    FrameLimiter limiter() {
        return FrameLimiter(
            [this] {
                ++reads;
                return now;
            },
            [this](Clock::time_point until) {
                sleepsMs.push_back(std::chrono::duration<double, std::milli>(until - now).count());
                if (until > now) now = until;
            });
    }
    void work(double ms) {
        now += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
    }
};

TEST(FrameLimiterTest, SleepsOnceAFrameUntilItsDeadlineAndNeverPolls) {
    FakeTime t;
    FrameLimiter lim = t.limiter();
    std::vector<double> dts;
    for (int i = 0; i < 4; ++i) {
        dts.push_back(lim.measure());
        t.work(5.0);
        const int readsBefore = t.reads;
        lim.wait(60);
        EXPECT_LE(t.reads - readsBefore, 1) << "a busy wait would read the clock over and over";
    }
    ASSERT_EQ(t.sleepsMs.size(), 4u);
    for (double s : t.sleepsMs) EXPECT_NEAR(s, 1000.0 / 60 - 5.0, 1e-3);
    // Frames start a period apart, so the measured dt is the period.
    for (size_t i = 1; i < dts.size(); ++i) EXPECT_NEAR(dts[i], 1.0 / 60, 1e-6);
}

TEST(FrameLimiterTest, ALateFrameIsMadeUpByTheNextAndAFarLateOneRestartsTheSchedule) {
    struct Case {
        const char* name;
        double lateWorkMs;
        double nextSleepMs;  // the sleep after the frame that follows the late one (2 ms of work)
    };
    const double period = 1000.0 / 60;
    const Case cases[] = {
        // 20 ms: 3.3 ms over; the next frame's deadline stays on the schedule.
        {"slightly late", 20.0, 2 * period - 20.0 - 2.0},
        // 50 ms: three periods; the schedule starts again from the late frame's end.
        {"far behind", 50.0, period - 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTime t;
        FrameLimiter lim = t.limiter();
        lim.measure();
        t.work(c.lateWorkMs);
        lim.wait(60);
        EXPECT_TRUE(t.sleepsMs.empty()) << "no sleep when already late";
        lim.measure();
        t.work(2.0);
        lim.wait(60);
        ASSERT_EQ(t.sleepsMs.size(), 1u);
        EXPECT_NEAR(t.sleepsMs[0], c.nextSleepMs, 1e-3);
    }
}

TEST(FrameLimiterTest, NoTargetRateMeansNoWaitAndANewRateStartsFromTheFrame) {
    FakeTime t;
    FrameLimiter lim = t.limiter();
    lim.measure();
    t.work(1.0);
    lim.wait(0);
    EXPECT_TRUE(t.sleepsMs.empty());
    lim.measure();
    t.work(1.0);
    lim.wait(30);
    ASSERT_EQ(t.sleepsMs.size(), 1u);
    EXPECT_NEAR(t.sleepsMs[0], 1000.0 / 30 - 1.0, 1e-3);
}

}  // namespace
