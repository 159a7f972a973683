/*
 * Steps a headless application frame by frame and checks the effect on the clocks, pause notices,
 * data folder and exit state. The fixture fixes the wall clock start and time zone, so expected
 * times do not depend on the machine. Pause order is read from one global log that components, a
 * listener and a frame hook append to, and the test using it clears it first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "support/TestApp.h"

using namespace engine;

namespace {
std::vector<std::string> g_pause;
struct PauseProbe : Component {
    explicit PauseProbe(std::string n) : name(std::move(n)) {}
    std::string name;
    void onApplicationPause(bool p) override { g_pause.push_back(name + (p ? ":pause" : ":resume")); }
};
class AppTest : public TestApp {
protected:
    void configure(AppConfig& c) override {
        c.wallClockStart = 1000000;
        c.timeZone = "UTC";
    }
};
}  // namespace

TEST_F(AppTest, HeadlessFramesAreFixedAndTimeScaleAppliesFromTheNextFrame) {
    frames(60);
    EXPECT_EQ(Time::frame(), 60);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-9);
    EXPECT_NEAR(Time::dt(), 1.0 / 60.0, 1e-12);
    Time::setTimeScale(0);
    EXPECT_NEAR(Time::dt(), 1.0 / 60.0, 1e-12);  // this frame keeps its dt
    frames(1);
    EXPECT_EQ(Time::dt(), 0.0);
    EXPECT_NEAR(Time::unscaledDt(), 1.0 / 60.0, 1e-12);
}

TEST_F(AppTest, PauseGoesToActiveComponentsInCreationOrderThenToListenersInBegin) {
    g_pause.clear();
    auto b = GameObject::create("b");
    auto a = GameObject::create("a");
    a->addComponent<PauseProbe>("a1");
    b->addComponent<PauseProbe>("b1");  // created later than a1, on an older object
    // The object is inactive when the notices go out, so "off" must not appear in the log.
    GameObject::create("off")->addComponent<PauseProbe>("off")->gameObject().setActive(false);
    App::addPauseListener([](bool p) { g_pause.push_back(p ? "sub:pause" : "sub:resume"); });
    // Runs in the Begin phase of both frames. Its entries come after the pause notices, which
    // shows that those are delivered before order 0.
    HookId hook = addFrameHook(Phase::Begin, 0, [] { g_pause.push_back("hook"); });
    // This just records the request; the log stays empty until the next frame begins.
    App::simulatePause(true);
    EXPECT_TRUE(g_pause.empty());
    frames(1);
    App::simulatePause(false);
    frames(1);
    removeFrameHook(hook);
    EXPECT_EQ(g_pause, (std::vector<std::string>{"a1:pause", "b1:pause", "sub:pause", "hook", "a1:resume",
                                                 "b1:resume", "sub:resume", "hook"}));
}

TEST_F(AppTest, DataDirIsCreatedPrivateAndSplashFinishesAtFrameOne) {
    struct stat st {};
    ASSERT_EQ(::stat(App::dataDir().c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: full access for the owner,
    // none for others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(App::splashFinished());
    frames(1);
    EXPECT_TRUE(App::splashFinished());
}

TEST_F(AppTest, VirtualWallClockAdvancesWithUnscaledTime) {
    EXPECT_EQ(WallClock::nowUtc(), 1000000);
    Time::setTimeScale(0);
    frames(150);  // 2.5 s
    // 2.5 s have passed but the clock gives whole seconds, so it reads 2 more. The time scale of 0
    // does not hold it back.
    EXPECT_EQ(WallClock::nowUtc(), 1000002);
    EXPECT_EQ(WallClock::localOffset(0), 0);
    // 86400 is one day and 3661 is 1 h 1 min 1 s, which gives 2 January 1970, 01:01:01 in UTC.
    const LocalDateTime d = WallClock::localDateTime(86400 + 3661);
    EXPECT_EQ(d.year, 1970);
    EXPECT_EQ(d.day, 2);
    EXPECT_EQ(d.hour, 1);
    EXPECT_EQ(d.minute, 1);
    EXPECT_EQ(d.second, 1);
}

TEST_F(AppTest, RunUntilAndQuit) {
    EXPECT_TRUE(app().runUntil([] { return Time::frame() == 10; }, 100));
    EXPECT_EQ(Time::frame(), 10);
    // The condition stays false, so the limit of 5 frames ends the run: 10 + 5 = 15.
    EXPECT_FALSE(app().runUntil([] { return false; }, 5));
    EXPECT_EQ(Time::frame(), 15);
    App::quit(3);
    // After quit no further frame runs, and the count stays at 15.
    frames(10);
    EXPECT_EQ(Time::frame(), 15);
    EXPECT_EQ(App::exitCode(), 3);
}
