/*
 * Checks the streams that run on the app's frame loop: per-frame ticks, timers, intervals,
 * throttling and pause events, together with the object pool and the lifetimes that end
 * subscriptions. The tests subscribe callbacks that write to a log or counter, then advance the
 * app with frames(n). A frame is 1/60 s of unscaled time, and the time scale stretches or stops
 * the scaled clock that timers use by default.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/rx/FrameStreams.h"
#include "engine/rx/PauseEvents.h"
#include "engine/rx/Pool.h"
#include "engine/rx/Property.h"
#include "engine/rx/Timers.h"
#include "support/TestApp.h"

using namespace engine;

namespace {
class Streams : public TestApp {};

// Marks the point in a frame where component updates run. The log is borrowed from the test and
// must outlive the component.
struct Ticker : Component {
    std::vector<std::string>* log;
    explicit Ticker(std::vector<std::string>* l) : log(l) {}
    void update() override { log->push_back("component"); }
};
}  // namespace

TEST_F(Streams, EveryUpdateStartsNextFrameRunsAfterComponentsAndIgnoresTimeScaleAndActivity) {
    std::vector<std::string> log;
    auto owner = GameObject::create("owner");
    owner->addComponent<Ticker>(&log);
    // Late is subscribed before the tick on purpose: the expected order then comes from the phases
    // of the frame, not from the order of subscribing.
    rx::everyLateUpdate().subscribe([&](int64_t) { log.push_back("late"); }).addTo(*owner);
    rx::everyUpdate().subscribe([&](int64_t f) { log.push_back("tick" + std::to_string(f)); }).addTo(*owner);
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"component", "tick1", "late"}));
    log.clear();
    // Only the component falls silent. The streams are tied to the object's life, not to whether
    // its components are enabled.
    owner->getComponent<Ticker>()->setEnabled(false);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"tick2", "late"}));
    log.clear();
    Time::setTimeScale(0);
    owner->setActive(false);
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"tick3", "late", "tick4", "late"}));
    log.clear();
    destroy(owner);
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"tick5", "late"}));  // the destroy frame still ticks
}

TEST_F(Streams, TimerFollowsTheDueRuleAndFreezesAtTimeScaleZero) {
    // Starting at frame 3 shows that the due time counts from the moment of subscribing, not from
    // frame 0.
    frames(3);  // frame k = 3
    int64_t firedAt = -1, unscaledAt = -1;
    bool completed = false;
    auto a = rx::timer(1.0).subscribe([&](int64_t) { firedAt = Time::frame(); }, [&] { completed = true; });
    auto b = rx::timer(1.0, Clock::Unscaled).subscribe([&](int64_t) { unscaledAt = Time::frame(); });
    frames(10);
    Time::setTimeScale(0);
    frames(100);  // frames 14..113 frozen
    EXPECT_EQ(firedAt, -1);
    // One second is 60 frames, and the unscaled clock runs on through the freeze: 3 + 60 = 63.
    EXPECT_EQ(unscaledAt, 63);
    Time::setTimeScale(1);
    // Ten scaled frames, 4 to 13, passed before the freeze, so 50 are left when it ends after
    // frame 113: 113 + 50 = 163.
    frames(100);
    EXPECT_EQ(firedAt, 163);  // 60 scaled frames after frame 3, minus the 100 frozen ones
    EXPECT_TRUE(completed);
    // A timer that has fired is no longer pending, so nothing is left behind for later frames.
    EXPECT_EQ(rx::pendingTimers(), 0u);
}

TEST_F(Streams, IntervalTicksAtMostOncePerFrameAndTimersFireByDueTime) {
    std::vector<std::string> log;
    // Subscribed in the reverse order of their due times, so the log can only match if the due
    // time decides.
    auto slow = rx::interval(0.05).subscribe(
        [&](int64_t n) { log.push_back(std::string("i").append(std::to_string(n))); });
    auto t2 = rx::timer(0.04).subscribe([&](int64_t) { log.push_back("t.04"); });
    auto t1 = rx::timer(0.03).subscribe([&](int64_t) { log.push_back("t.03"); });
    Time::setTimeScale(6);  // from frame 1: 0.1 s per frame
    frames(1);
    // All three fall due inside the first 0.1 s, at 0.03, 0.04 and 0.05.
    EXPECT_EQ(log, (std::vector<std::string>{"t.03", "t.04", "i0"}));
    log.clear();
    frames(1);  // interval is overdue by two ticks: only one per frame
    EXPECT_EQ(log, (std::vector<std::string>{"i1"}));
    slow.dispose();
    // The log is not cleared here: its single entry is the one from before the dispose.
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"i1"}));
}

TEST_F(Streams, ATimerWhoseLifetimeEndsEarlierInTheSameFrameNeverFires) {
    LifetimeSource service;
    std::vector<std::string> log;
    // Both timers fall due in the same frame. The first subscribed runs first, and its handler
    // ends the lifetime of the second before its turn.
    rx::timer(0.5)
        .subscribe([&](int64_t) {
            log.push_back("first");
            service.end();
        })
        .addTo(Lifetime());
    rx::timer(0.5).subscribe([&](int64_t) { log.push_back("second"); }).addTo(service.lifetime());
    // 0.5 s is 30 frames, so 40 go well past the due time of both.
    frames(40);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(Streams, ThrottleFirstDropsTapsInsideTheWindow) {
    Subject<int> taps;
    std::vector<int> passed;
    // The first value passes at once and opens a window of 0.2 s, which is 12 frames. The 3 comes
    // after 11 and is dropped without extending the window; the 4 comes after 12, passes and opens
    // a new window that drops the 5.
    auto d = taps.asObservable().throttleFirst(0.2).subscribe([&](int v) { passed.push_back(v); });
    taps.onNext(1);
    taps.onNext(2);
    frames(11);  // 0.183 s
    taps.onNext(3);
    frames(1);  // 0.2 s
    taps.onNext(4);
    taps.onNext(5);
    EXPECT_EQ(passed, (std::vector<int>{1, 4}));
}

TEST_F(Streams, SceneReloadEndsEverySubscriptionOfTheOldScene) {
    Subject<int> hub;
    int calls = 0;
    // Runs on load and again on reload, making three subscriptions each time. The hub lives
    // outside the scene, so a leftover subscription would show up in its observer count.
    SceneRegistry::add("Game", [&](Scene& scene) {
        auto go = GameObject::create("presenter");
        hub.asObservable().subscribe([&](int) { ++calls; }).addTo(*go);
        rx::everyUpdate().subscribe([&](int64_t) { ++calls; }).addTo(scene.lifetime());
        rx::interval(0.1).subscribe([&](int64_t) { ++calls; }).addTo(*go);
    });
    Scenes::load("Game");
    frames(10);
    EXPECT_GT(calls, 0);
    Scenes::reloadActive();
    frames(1);
    // Three new subscriptions exist now; pin the old ones being gone by counting per frame.
    calls = 0;
    hub.onNext(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hub.observerCount(), 1u);
    calls = 0;
    frames(6);  // the new scene's streams only: 6 ticks and one interval tick
    // Old subscriptions still alive would push the count above 7.
    EXPECT_EQ(calls, 7);
    // The registered function refers to this test's local variables, so it must not stay behind
    // once they are gone.
    SceneRegistry::clear();
}

TEST_F(Streams, PoolReusesTheOldestReturnedObjectFirst) {
    struct Block : Component {};
    LifetimeSource owner;
    int made = 0;
    Pool<Block> pool(
        [&] {
            ++made;
            return GameObject::create("block")->addComponent<Block>();
        },
        owner.lifetime());
    auto a = pool.rent();
    auto b = pool.rent();
    EXPECT_EQ(made, 2);
    // B goes back before A although it was made later, so the rents below show that the order of
    // return decides.
    pool.giveBack(b);
    pool.giveBack(a);
    // If A were queued twice, two later rents could both be given the same object.
    pool.giveBack(a);  // already idle: ignored
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(pool.idleCount(), 2u);
    EXPECT_EQ(pool.rent(), b);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(pool.rent(), a);
    EXPECT_EQ(made, 2);
    // A is idle and B still rented when the owner ends, so only A is destroyed; a rented object
    // stays with its user.
    pool.giveBack(a);
    owner.end();  // clear(): idle objects destroyed at the end of the frame
    frames(1);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
}

TEST_F(Streams, PauseEventsFollowTheComponentsAndEndWithTheRun) {
    struct Probe : Component {
        std::vector<std::string>* log;
        explicit Probe(std::vector<std::string>* l) : log(l) {}
        void onApplicationPause(bool paused) override {
            log->push_back(paused ? "component:pause" : "component:resume");
        }
    };
    std::vector<std::string> log;
    GameObject::create("probe")->addComponent<Probe>(&log);
    auto first = rx::pauseEvents().subscribe(
        [&](bool paused) { log.push_back(paused ? "first:pause" : "first:resume"); });
    auto second = rx::pauseEvents().subscribe(
        [&](bool paused) { log.push_back(paused ? "second:pause" : "second:resume"); });
    App::simulatePause(true);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"component:pause", "first:pause", "second:pause"}));

    // A new run starts a new stream: the old run's subscribers hear nothing of it.
    log.clear();
    // The old app must be gone before the next is built. Assigning alone would construct the new
    // one while the old still exists.
    app_.reset();
    engine::AppConfig c;
    c.dataDir = tmp_ / "data2";
    c.assetsDir = tmp_ / "assets";
    app_ = std::make_unique<engine::App>(c);
    auto third = rx::pauseEvents().subscribe(
        [&](bool paused) { log.push_back(paused ? "third:pause" : "third:resume"); });
    App::simulatePause(false);
    frames(1);
    // The probe component is missing as well, since it went away with the old run's objects.
    EXPECT_EQ(log, (std::vector<std::string>{"third:resume"}));
}
