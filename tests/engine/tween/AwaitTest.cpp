/*
 * Checks how a coroutine that awaits a tween is resumed, and the onDone callback that reports a
 * tween's end. An awaiter continues whether the tween completes or is killed, inside the call or
 * phase that ended it. Each helper task stores the frame number at which it resumed, and -1 means
 * it has not. The tests then compare that number with the frames stepped, at 60 per second.
 */
#include <memory>

#include "TweenTestFixture.h"
#include "engine/core/Lifetime.h"
#include "engine/task/Task.h"
#include "engine/tween/Tw.h"

using namespace engine;

namespace {
// Writes through a reference after the wait, so the caller's variable must outlive the task or the
// task must be cancelled first.
Task<void> awaitTween(tw::Tween t, int64_t& resumedAt) {
    co_await t;
    resumedAt = Time::frame();
}

tw::Tween floatTween(float& v, float end, double seconds) {
    return tw::to([&v] { return v; }, [&v](float x) { v = x; }, end, seconds);
}
}  // namespace

TEST_F(TweenTest, TaskAwaitingATweenResumesOnCompletionOrKill) {
    float a = 0, b = 0;
    int64_t doneA = -1, doneB = -1;
    const int64_t k = Time::frame();
    auto ta = floatTween(a, 1, 0.5);
    auto tb = floatTween(b, 1, 0.5);
    auto ha = task::start(awaitTween(ta, doneA));
    auto hb = task::start(awaitTween(tb, doneB));
    step(10);
    tb.kill();
    EXPECT_EQ(doneB, k + 10);  // resumed inside kill()
    step(19);
    // 29 frames have passed, one short of the 30 that 0.5 s takes.
    EXPECT_EQ(doneA, -1);
    step();
    EXPECT_EQ(doneA, k + 30);  // inside the Tweens phase of the completing frame
    EXPECT_EQ(a, 1);

    int64_t doneC = -1, doneD = -1;
    task::start(awaitTween(ta, doneC));  // already completed: no suspension
    EXPECT_EQ(doneC, Time::frame());
    task::start(awaitTween(tw::Tween(), doneD));  // an empty handle counts as done
    EXPECT_EQ(doneD, Time::frame());
}

TEST_F(TweenTest, TaskAwaitingATweenKilledByItsLifetimeResumes) {
    float a = 0;
    int64_t done = -1;
    auto owner = std::make_unique<LifetimeSource>();
    // Only the tween is bound to the lifetime; the task is not. Ending the owner therefore kills
    // the tween, and that resumes the task without another frame.
    auto t = floatTween(a, 1, 5.0).bindTo(owner->lifetime());
    task::start(awaitTween(t, done));
    step(3);
    owner.reset();
    EXPECT_EQ(done, Time::frame());
}

TEST_F(TweenTest, CancelledTaskIsNotResumedByItsTween) {
    float a = 0;
    int64_t done = -1;
    auto t = floatTween(a, 1, 0.5);
    auto scope = std::make_unique<LifetimeSource>();
    // Here it is the other way round: the task is bound and the tween is free. The tween still
    // runs to its end after 30 frames, but has nobody left to resume.
    task::start(awaitTween(t, done), scope->lifetime());
    step(5);
    scope.reset();  // cancels the task while it waits
    step(30);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(done, -1);
}

TEST_F(TweenTest, AwaitingASequenceWaitsForPlayAndItsEnd) {
    float a = 0;
    int64_t done = -1;
    auto seq = tw::sequence().append(floatTween(a, 1, 0.25));
    task::start(awaitTween(seq, done));
    step(60);
    // A sequence that was not played is not done, so its awaiter keeps waiting; the 0.25 s count
    // only from play(), which gives 15 frames.
    EXPECT_EQ(done, -1);  // never played
    seq.play();
    const int64_t k = Time::frame();
    step(15);
    EXPECT_EQ(done, k + 15);
}

TEST_F(TweenTest, OnDoneProtocol) {
    float a = 0;
    int calls = 0;
    auto t = floatTween(a, 1, 0.1);
    EXPECT_FALSE(t.isDone());
    t.onDone([&] { ++calls; });
    // 0.1 s is six frames, so the callback has run exactly once by now.
    step(6);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(t.isDone());
    t.onDone([&] { ++calls; });  // already done: at once
    EXPECT_EQ(calls, 2);
}
