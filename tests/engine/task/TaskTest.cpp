/*
 * Checks when coroutine tasks run, suspend, resume and get destroyed, with time driven by
 * frames(n). A task runs inside task::start up to its first real wait. After that the frame loop,
 * a promise or another awaited operation resumes it, or its coroutine frame is destroyed when its
 * token, lifetime or component routine is ended. Tasks write to the shared g_log and Sentinel adds
 * a line when a coroutine frame dies, so one log shows both order and cleanup. The fixture empties
 * that log before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/task/CancelSource.h"
#include "engine/task/Promise.h"
#include "engine/task/Task.h"
#include "support/TestApp.h"

using namespace engine;

namespace {
std::vector<std::string> g_log;

// Logs when the coroutine frame holding it is destroyed.
struct Sentinel {
    std::string name;
    ~Sentinel() { g_log.push_back(name + ".dtor"); }
};

class Tasks : public TestApp {
protected:
    void SetUp() override {
        TestApp::SetUp();
        g_log.clear();
    }
};

// The name is taken by value so that the coroutine frame holds its own copy; a reference could
// dangle once the task has suspended and the caller's string is gone.
Task<> waitAFrame(std::string name) {
    Sentinel s{name};
    g_log.push_back(name + ".before");
    co_await task::nextFrame();
    g_log.push_back(name + ".after@" + std::to_string(Time::frame()));
}

// Adds a nested task between the promise and the outer awaiter, so a resolve has to travel through
// two coroutines: 41 goes in and 42 comes out.
Task<int> answer(Future<int> f) {
    const int v = co_await f;
    co_return v + 1;
}
}  // namespace

TEST_F(Tasks, RunsSynchronouslyToItsFirstWaitAndResumesInTheTaskWaitsPhase) {
    HookId before = addFrameHook(Phase::Update, 1000, [] { g_log.push_back("update"); });
    HookId after = addFrameHook(Phase::Timers, 0, [] { g_log.push_back("timers"); });
    auto h = task::start(waitAFrame("t"));
    EXPECT_EQ(g_log, (std::vector<std::string>{"t.before"}));
    EXPECT_TRUE(h.running());
    frames(1);
    removeFrameHook(before);
    removeFrameHook(after);
    // The update hook has the late order 1000 and still precedes the resume, while the timers hook
    // follows it. The coroutine frame is destroyed as the task finishes, before the timers run.
    EXPECT_EQ(g_log, (std::vector<std::string>{"t.before", "update", "t.after@1", "t.dtor", "timers"}));
    EXPECT_TRUE(h.done());
}

TEST_F(Tasks, CancelledWithItsOwnerAtTheWaitWithoutRunningLaterCode) {
    auto go = GameObject::create("owner");
    auto h = task::start(waitAFrame("t"), go->lifetime());
    destroy(go);
    // destroy only marks the object here; the task is still waiting, so its Sentinel has not
    // logged yet.
    EXPECT_EQ(g_log, (std::vector<std::string>{"t.before"}));
    frames(1);  // the destroy pass ends the lifetime before the next TaskWaits phase
    frames(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"t.before", "t.dtor"}));
    EXPECT_TRUE(h.cancelled());
    h.cancel();  // a no-op now
}

TEST_F(Tasks, DelaysFollowTheDueRuleAndFreezeAtTimeScaleZeroWhilePredicatesStillRun) {
    int64_t delayDone = -1, unscaledDone = -1, untilDone = -1;
    bool flag = false;
    // Captures would live in the lambda object, not in the coroutine frame, so the clock and the
    // output pointer are passed as parameters, which are copied into the frame.
    auto wait = [](Clock c, int64_t* out) -> Task<> {
        co_await task::delay(1.0, c);
        *out = Time::frame();
    };
    auto until = [](bool* f, int64_t* out) -> Task<> {
        co_await task::waitUntil([f] { return *f; });
        *out = Time::frame();
    };
    frames(2);
    // The returned handles are dropped, and the tasks still run on: a handle does not own its
    // task.
    task::start(wait(Clock::Scaled, &delayDone));
    task::start(wait(Clock::Unscaled, &unscaledDone));
    task::start(until(&flag, &untilDone));
    Time::setTimeScale(0);
    frames(70);
    EXPECT_EQ(delayDone, -1);
    // Started at frame 2, one second at 60 frames per second ends at 2 + 60 = 62, whatever the
    // time scale.
    EXPECT_EQ(unscaledDone, 62);
    flag = true;
    frames(1);
    // Frames 3 to 72 saw a false flag, so the first check that passes is in frame 73, even with
    // scaled time stopped.
    EXPECT_EQ(untilDone, 73);
    Time::setTimeScale(1);
    frames(60);
    EXPECT_EQ(delayDone, 133);  // frozen from frame 3; 60 scaled frames are 74..133
}

TEST_F(Tasks, FramesAndReadyWaitsDoNotSuspendNeedlessly) {
    auto t = []() -> Task<> {
        // Zero frames and a predicate that is already true both continue at once, so "sync" is
        // logged before start returns.
        co_await task::frames(0);
        co_await task::waitUntil([] { return true; });
        g_log.push_back("sync");
        co_await task::frames(3);
        g_log.push_back(std::string("f").append(std::to_string(Time::frame())));
    };
    task::start(t());
    EXPECT_EQ(g_log, (std::vector<std::string>{"sync"}));
    frames(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"sync", "f3"}));
}

TEST_F(Tasks, ResolvingAPromiseResumesTheAwaiterInsideTheCall) {
    Promise<int> p;
    int got = 0;
    auto t = [](Promise<int> p, int* got) -> Task<> {
        *got = co_await answer(p.future());
        g_log.push_back("resumed");
    };
    // Copies of a promise share one state, so resolving p below reaches the future taken from the
    // copy inside the task.
    task::start(t(p, &got));
    EXPECT_EQ(got, 0);
    p.resolve(41);
    EXPECT_EQ(got, 42);
    EXPECT_EQ(g_log, (std::vector<std::string>{"resumed"}));
    // Already resolved: no suspension at all.
    task::start(t(p, &got));
    // The second "resumed" is there as soon as start returns, with no frame run in between.
    EXPECT_EQ(g_log.size(), 2u);

    Promise<void> v;
    bool after = false;
    auto w = [](Future<void> f, bool* a) -> Task<> {
        co_await f;
        *a = true;
    };
    CancelSource cs;
    task::start(w(v.future(), &after), cs.token());
    cs.cancel();
    v.resolve();  // the cancelled awaiter is never resumed
    EXPECT_FALSE(after);
}

TEST_F(Tasks, AwaitingACancelledTaskCancelsTheAwaiter) {
    CancelSource childCancel;
    auto child = task::start(waitAFrame("child"), childCancel.token());
    auto parent = [](TaskHandle h) -> Task<> {
        Sentinel s{"parent"};
        co_await h;
        g_log.push_back("parent.after");
    };
    auto ph = task::start(parent(child));
    childCancel.cancel();
    EXPECT_TRUE(ph.cancelled());
    // All of this happens inside cancel(): the child is destroyed, then the waiting parent, which
    // never reaches the line after its co_await.
    EXPECT_EQ(g_log, (std::vector<std::string>{"child.before", "child.dtor", "parent.dtor"}));
    // A finished task lets its awaiter continue.
    g_log.clear();
    auto done = task::start(waitAFrame("x"));
    auto ph2 = task::start(parent(done));
    frames(1);
    EXPECT_TRUE(ph2.done());
    EXPECT_EQ(g_log.back(), "parent.dtor");
}

TEST_F(Tasks, LinkedSourcesFireWithAnyOfTheirTokens) {
    CancelSource a, b;
    CancelSource linked = CancelSource::linked({a.token(), b.token()});
    auto h = task::start(waitAFrame("t"), linked.token());
    b.cancel();
    EXPECT_TRUE(linked.cancelled());
    EXPECT_TRUE(h.cancelled());
    // Cancellation flows from the sources to the linked one and not back, so a stays untouched.
    EXPECT_FALSE(a.cancelled());
}

TEST_F(Tasks, CancellingWhileRunningTakesEffectAtTheNextSuspension) {
    CancelSource cs;
    auto t = [](CancelSource* cs) -> Task<> {
        Sentinel s{"t"};
        // Cancelling does not interrupt running code. The task goes on to its next co_await, where
        // it is destroyed instead of suspended.
        cs->cancel();
        g_log.push_back("still running");
        co_await task::nextFrame();
        g_log.push_back("never");
    };
    auto h = task::start(t(&cs), cs.token());
    EXPECT_TRUE(h.cancelled());
    EXPECT_EQ(g_log, (std::vector<std::string>{"still running", "t.dtor"}));
}

TEST_F(Tasks, WhenAllAndWhenAny) {
    auto wait = [](int n, std::string name) -> Task<> {
        Sentinel s{name};
        co_await task::frames(n);
        g_log.push_back(name + ".done");
    };
    // 99 is no valid index, so a winner that was never written cannot pass for a result.
    size_t winner = 99;
    // This coroutine uses captures, so the lambda must outlive it. It is a named local and the
    // task finishes within the test.
    auto any = [&]() -> Task<> {
        winner = co_await task::whenAny(wait(3, "slow"), wait(1, "fast"));
        g_log.push_back("any");
        co_await task::whenAll(wait(2, "a"), wait(1, "b"));
        g_log.push_back("all@" + std::to_string(Time::frame()));
    };
    task::start(any());
    frames(1);
    EXPECT_EQ(winner, 1u);
    // When fast wins, slow is destroyed without logging "slow.done", and only then does the
    // awaiter continue.
    EXPECT_EQ(g_log, (std::vector<std::string>{"fast.done", "fast.dtor", "slow.dtor", "any"}));
    frames(2);
    // The whenAll begins in frame 1 and its longest part takes two frames, so it ends in frame 3.
    EXPECT_EQ(g_log.back(), "all@3");
}

TEST_F(Tasks, RoutinesEndWithTheirObjectOrStopRoutinesAndIgnoreDeactivation) {
    struct Runner : Component {
        int ticks = 0;
        // Never returns by itself and reaches ticks through the component, so it has to be stopped
        // no later than the component's end.
        Task<> loop() {
            for (;;) {
                ++ticks;
                co_await task::nextFrame();
            }
        }
    };
    auto go = GameObject::create("r");
    auto r = go->addComponent<Runner>();
    r->startRoutine(r->loop());
    go->setActive(false);
    frames(3);
    // One tick runs inside startRoutine and one in each of the three frames, although the object
    // is inactive.
    EXPECT_EQ(r->ticks, 4);
    r->stopRoutines();
    frames(2);
    EXPECT_EQ(r->ticks, 4);
    r->startRoutine(r->loop());
    EXPECT_EQ(r->ticks, 5);
    destroy(go);
    frames(3);
    EXPECT_EQ(detail::runningTaskCount(), 0u);
}

TEST_F(Tasks, AwaitingASceneLoadResumesRightAfterTheBuild) {
    SceneRegistry::add("Next", [](Scene&) { g_log.push_back("built"); });
    auto keeper = GameObject::create("keeper");
    // The task is bound to this object's lifetime, so the object has to survive the scene change
    // for the task to see the load finish.
    dontDestroyOnLoad(keeper);
    auto t = []() -> Task<> {
        co_await Scenes::load("Next");
        g_log.push_back("loaded:" + Scenes::activeName());
    };
    task::start(t(), keeper->lifetime());
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"built", "loaded:Next"}));
    // The registry is static, so the entry would otherwise still be there for later tests.
    SceneRegistry::clear();
}
