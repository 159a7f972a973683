#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "game/base/time/QFTimeUtil.h"
#include "game/base/time/QFTimer.h"
#include "game/base/util/QFUtil.h"
#include "support/Frames.h"

namespace {

constexpr int64_t kNewYear2024Utc = 1704067200;  // 2024-01-01 00:00:00 UTC, a Monday

// A virtual wall clock at a chosen instant and time zone; restores both afterwards.
class GameClock : public testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        if (tz) savedTz_ = tz;
        wasVirtual_ = engine::WallClock::isVirtual();
        engine::Time::reset();
        engine::WallClock::useVirtual(kNewYear2024Utc);
        QFTimeUtil::SetDiffTimeFromServer(0);
    }
    void TearDown() override {
        QFTimeUtil::SetDiffTimeFromServer(0);
        engine::WallClock::setTimeZone(savedTz_ ? *savedTz_ : "UTC");
        engine::Time::reset();
        if (!wasVirtual_) engine::WallClock::useReal();
    }
    static void Zone(const char* posixTz) { engine::WallClock::setTimeZone(posixTz); }
    static void Now(int64_t utc) { engine::WallClock::setVirtualNow(utc); }

private:
    std::optional<std::string> savedTz_;
    bool wasVirtual_ = true;
};

TEST_F(GameClock, GetNowCountsLocalWallClockSeconds) {
    struct Case {
        const char* tz;
        int64_t utc;
        int64_t now;
    };
    const Case cases[] = {
        {"JST-9", kNewYear2024Utc, 1704099600},  // UTC+9: 32,400 s ahead
        {"UTC0", kNewYear2024Utc, kNewYear2024Utc},
        {"EST5", kNewYear2024Utc, kNewYear2024Utc - 5 * 3600},
        // Summer time is applied at the instant read: +1 in January, +2 in July.
        {"CET-1CEST,M3.5.0,M10.5.0/3", kNewYear2024Utc, kNewYear2024Utc + 3600},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1719792000, 1719792000 + 7200},  // 2024-07-01 UTC
    };
    for (const auto& c : cases) {
        Zone(c.tz);
        Now(c.utc);
        EXPECT_EQ(QFTimeUtil::GetNow(), c.now) << c.tz;
    }
}

TEST_F(GameClock, ServerOffsetIsAddedToNow) {
    Zone("JST-9");
    QFTimeUtil::SetDiffTimeFromServer(100);
    QFTimeUtil::AddDiffTimeFromServer(-30);
    EXPECT_EQ(QFTimeUtil::GetNow(), 1704099600 + 70);
    // A server that reports Unix time 1000 s ahead, taken as Japan time.
    QFTimeUtil::InitDiffTimeFromServer(static_cast<double>(kNewYear2024Utc + 1000) + 0.75);
    EXPECT_EQ(QFTimeUtil::GetDiffTimeFromServer(), 1000);
    QFTimeUtil::InitDiffTimeFromServer(1e300);  // ignored
    EXPECT_EQ(QFTimeUtil::GetDiffTimeFromServer(), 1000);
}

TEST_F(GameClock, ClockDrivenHelpers) {
    Zone("JST-9");
    Now(kNewYear2024Utc);  // 09:00 Monday in Tokyo
    EXPECT_EQ(QFUtil::GetTimeStampUrl("http://127.0.0.1/m.zip"), "http://127.0.0.1/m.zip?t=1704099600");
    EXPECT_EQ(QFUtil::GetNextDate(), 1704067200 + 86400 + 4 * 3600);  // Tuesday 04:00
    EXPECT_EQ(QFTimeUtil::GetNowWeek(), 1);
    EXPECT_EQ(QFTimeUtil::GetNowDay(), 19723);
    Now(kNewYear2024Utc - 6 * 3600);  // 03:00 Monday in Tokyo: still Sunday's game day
    EXPECT_EQ(QFTimeUtil::GetNowWeek(), 0);
    // Universal seconds shown in the device's zone.
    EXPECT_EQ(QFTimeUtil::GetUnixTime(QFTimeUtil::GetLocalDateTime(kNewYear2024Utc)), 1704099600);
}

TEST_F(GameClock, TimerMeasuresEngineTimeBetweenCalls) {
    Zone("JST-9");
    QFTimer timer;
    timer.Start();
    EXPECT_EQ(QFTimeUtil::GetUnixTime(timer.ApplicationLaunchRealTime), 1704099600);
    testsupport::stepFrame(0.5);
    testsupport::stepFrame(0.25);
    EXPECT_FLOAT_EQ(timer.GetElapsedGameTime(), 0.75f);
    EXPECT_FLOAT_EQ(timer.GetElapsedGameTime(), 0.0f);  // each call starts the next measure
    engine::Time::setTimeScale(2.0);
    testsupport::stepFrame(0.5);
    EXPECT_FLOAT_EQ(timer.GetElapsedGameTime(), 1.0f);  // scaled time
}

}  // namespace
