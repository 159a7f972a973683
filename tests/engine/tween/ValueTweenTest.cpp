/*
 * Drives tweens through the fixture's step() and checks the float, V2, Vec2 or Vec4 each one
 * writes, plus the order and number of its callbacks. Time is counted in frames of 1/60 s, so 0.5
 * s means 30 frames, and a tween is first evaluated one frame after it is created. Most checks
 * come in pairs: one frame early nothing has completed, one frame later it has. Tweens write
 * straight into the tests' own locals through captured references, so what a test reads after
 * step() is what the setter last received.
 */
#include <cmath>
#include <vector>

#include "TweenTestFixture.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/tween/Tw.h"

using namespace engine;

namespace {
// Gives tw::to a value type that is not the engine's own, with only +, - and scaling by a float.
// It has no length function, yet the speed-based test still needs a distance from it.
struct V2 {
    float x = 0, y = 0;
    V2 operator+(const V2& o) const { return {x + o.x, y + o.y}; }
    V2 operator-(const V2& o) const { return {x - o.x, y - o.y}; }
    V2 operator*(float k) const { return {x * k, y * k}; }
};

// Getter and setter both capture v by reference, so v must outlive each frame in which the tween
// runs. The last argument is a duration in seconds, but becomes units per second once speedBased()
// is set.
tw::Tween floatTween(float& v, float end, double seconds) {
    return tw::to([&v] { return v; }, [&v](float x) { v = x; }, end, seconds);
}
}  // namespace

TEST(Ease, EndsAreExactAndKnownPointsMatch) {
    const tw::Ease all[] = {tw::Ease::Linear, tw::Ease::InQuad,  tw::Ease::OutQuad,   tw::Ease::InOutQuad,
                            tw::Ease::InSine, tw::Ease::OutSine, tw::Ease::InOutSine, tw::Ease::OutQuart,
                            tw::Ease::InExpo, tw::Ease::OutExpo, tw::Ease::InBack};
    // Compared exactly, not nearly: a bare exponential such as 2^(10(t - 1)) gives about 0.001 at
    // t = 0, which would leave a visible jump at the start.
    for (auto e : all) {
        EXPECT_EQ(tw::applyEase(e, 0.0), 0.0);
        EXPECT_EQ(tw::applyEase(e, 1.0), 1.0);
    }
    // Worked values: InOutQuad gives 2 x 0.25² = 0.125 on the way in and 1 - 2 x 0.25² = 0.875 on
    // the way out. OutQuart gives 1 - 0.5⁴ = 0.9375.
    struct Case {
        tw::Ease e;
        double t, want;
    } cases[] = {
        {tw::Ease::Linear, 0.3, 0.3},
        {tw::Ease::InQuad, 0.5, 0.25},
        {tw::Ease::OutQuad, 0.5, 0.75},
        {tw::Ease::InOutQuad, 0.25, 0.125},
        {tw::Ease::InOutQuad, 0.75, 0.875},
        {tw::Ease::InSine, 0.5, 1 - std::sqrt(0.5)},
        {tw::Ease::OutSine, 0.5, std::sqrt(0.5)},
        {tw::Ease::InOutSine, 0.5, 0.5},
        {tw::Ease::OutQuart, 0.5, 0.9375},
        {tw::Ease::InExpo, 0.5, std::pow(2.0, -5)},
        {tw::Ease::OutExpo, 0.5, 1 - std::pow(2.0, -5)},
        {tw::Ease::InBack, 0.5, 2.70158 * 0.125 - 1.70158 * 0.25},
    };
    for (auto c : cases) EXPECT_NEAR(tw::applyEase(c.e, c.t), c.want, 1e-12) << static_cast<int>(c.e);
    // 2.70158 x 0.027 - 1.70158 x 0.09 is about -0.08, so code using an eased value can't assume
    // it stays within 0..1.
    EXPECT_LT(tw::applyEase(tw::Ease::InBack, 0.3), 0.0);  // dips before it goes
}

TEST_F(TweenTest, HalfSecondTweenEndsInFrame30WithExactEndValue) {
    float v = 0.1f;
    int completes = 0;
    // Frame of creation; 0.5 s is 30 frames, so completion is due at exactly k + 30.
    const int64_t k = Time::frame();
    auto t = floatTween(v, 0.3f, 0.5).ease(tw::Ease::Linear).onComplete([&] { ++completes; });
    EXPECT_EQ(v, 0.1f);  // nothing happens in the creating frame
    step();
    EXPECT_NEAR(v, 0.1f + 0.2f / 30, 1e-6);  // first evaluation one frame later
    while (Time::frame() < k + 29) step();
    // At frame k + 29 the value is 0.1 + 0.2 x 29/30, about 0.293.
    EXPECT_LT(v, 0.3f);
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(completes, 0);
    step();
    EXPECT_EQ(Time::frame(), k + 30);
    EXPECT_EQ(v, 0.3f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.isActive());
    // Extra frames would show a second completion call.
    step(5);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, StartValueIsReadAtFirstEvaluationAndDefaultEaseIsOutQuad) {
    float v = 0;
    // The handle is dropped at once; the tween runs on without it.
    floatTween(v, 10, 1.0);
    v = 4;  // written after creation, before the first evaluation
    step();
    // u = 1 - (59/60)², about 0.033, so v is about 4.2. A start read at creation would give about
    // 0.33 instead.
    const double u = tw::applyEase(tw::Ease::OutQuad, 1.0 / 60);
    EXPECT_NEAR(v, 4 + 6 * u, 1e-5);
}

TEST_F(TweenTest, ZeroDurationCompletesInTheNextFrame) {
    float v = 0;
    bool done = false;
    floatTween(v, 5, 0).onComplete([&] { done = true; });
    EXPECT_FALSE(done);
    step();
    EXPECT_TRUE(done);
    EXPECT_EQ(v, 5);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledButNotUnscaled) {
    float scaled = 0, unscaled = 0;
    floatTween(scaled, 1, 0.5).ease(tw::Ease::Linear);
    floatTween(unscaled, 1, 0.5).ease(tw::Ease::Linear).unscaled();
    // 6 of 30 frames, so both tweens stand at 0.2 when the clock is frozen.
    step(6);
    Time::setTimeScale(0);
    EXPECT_NEAR(scaled, 0.2f, 1e-5);
    step(60);
    EXPECT_NEAR(scaled, 0.2f, 1e-5);
    EXPECT_EQ(unscaled, 1.0f);
    Time::setTimeScale(1);
    // The scaled tween still owes 24 of its 30 frames; the 60 frozen ones count for nothing.
    step(24);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, HalfTimeScaleDoublesTheFrameCount) {
    float v = 0;
    bool done = false;
    Time::setTimeScale(0.5);
    floatTween(v, 1, 0.5).onComplete([&] { done = true; });
    // At half scale each frame adds 1/120 s, so 0.5 s takes 60 frames.
    step(59);
    EXPECT_FALSE(done);
    step();
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, LoopValuesPerType) {
    // Linear 0 -> 10 over 1 s, 2 or 3 cycles; values sampled at whole frames.
    struct Case {
        tw::LoopType type;
        int loops;
        int frame;  // frames after creation
        float want;
    } cases[] = {
        {tw::LoopType::Restart, 2, 30, 5},       {tw::LoopType::Restart, 2, 60, 0},
        {tw::LoopType::Restart, 2, 90, 5},       {tw::LoopType::Restart, 2, 120, 10},
        {tw::LoopType::Yoyo, 2, 30, 5},          {tw::LoopType::Yoyo, 2, 75, 7.5f},
        {tw::LoopType::Yoyo, 2, 120, 0},         {tw::LoopType::Yoyo, 3, 180, 10},
        {tw::LoopType::Incremental, 3, 90, 15},  {tw::LoopType::Incremental, 3, 150, 25},
        {tw::LoopType::Incremental, 3, 180, 30},
    };
    // A cycle is 60 frames. On an inner boundary the next cycle already counts, so Restart shows 0
    // at frame 60, but the last cycle ends on its end value, 10 at frame 120. Yoyo at 75 is 15
    // frames into the way back: 10 - 2.5 = 7.5. Incremental at 90 is one full cycle plus half: 10
    // + 5 = 15.
    for (const auto& c : cases) {
        // Run again by hand for each case, since a case may stop with its tween unfinished, as at
        // frame 30 of 120.
        SetUp();
        float v = 0;
        floatTween(v, 10, 1.0).ease(tw::Ease::Linear).loops(c.loops, c.type);
        step(c.frame);
        EXPECT_NEAR(v, c.want, 1e-4) << "type " << static_cast<int>(c.type) << " frame " << c.frame;
    }
}

TEST_F(TweenTest, YoyoBackwardsMirrorsTheEasedForwardPass) {
    float v = 0;
    floatTween(v, 1, 1.0).ease(tw::Ease::InQuad).loops(2, tw::LoopType::Yoyo);
    std::vector<float> seen;
    // seen[n - 1] holds frame n. Frame 105 must repeat frame 15, 0.0625; easing the way back
    // afresh from 1 to 0 would give 1 - 0.75² = 0.4375 there.
    for (int i = 0; i < 120; ++i) {
        step();
        seen.push_back(v);
    }
    // Frame i (1-based) of the forward pass equals frame 120 - i of the backward pass.
    for (int i = 1; i < 60; ++i) EXPECT_NEAR(seen[i - 1], seen[120 - i - 1], 1e-5) << i;
    EXPECT_NEAR(seen[14], 0.0625f, 1e-5);  // InQuad at t = 0.25
    EXPECT_EQ(seen.back(), 0.0f);
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    float v = 0;
    bool done = false;
    auto t = floatTween(v, 1, 0.1).loops(-1).onComplete([&] { done = true; });
    // 600 frames are 10 s, or 100 cycles of 0.1 s.
    step(600);
    EXPECT_FALSE(done);
    EXPECT_TRUE(t.isPlaying());
}

TEST_F(TweenTest, KillNeverCompletesAndIsSafeFromCallbacks) {
    float a = 0, b = 0, c = 0;
    int completes = 0;
    // Declared before they are assigned so that the callbacks can capture them by reference and
    // reach their own tween.
    tw::Tween ta, tb;
    // a kills itself from its own update
    ta = floatTween(a, 1, 1)
             .onUpdate([&] {
                 if (a > 0.1f) ta.kill();
             })
             .onComplete([&] { ++completes; });
    // b's completion kills c; c is created later so it runs later in the same frame
    tb = floatTween(b, 1, 0.25).onComplete([&] { ++completes; });
    auto tc = floatTween(c, 1, 1).onComplete([&] { ++completes; });
    // Replaces the handler given at creation, as the count of 1 below shows. It is set only now
    // because it needs tc, while b still has to be created before c.
    tb.onComplete([&] {
        ++completes;
        tc.kill();
        tb.kill();  // killing the tween that is completing is a no-op
    });
    step(120);
    EXPECT_FALSE(ta.isActive());
    EXPECT_FALSE(tc.isActive());
    EXPECT_LT(a, 1.0f);
    // With OutQuad, a first passes 0.1 in frame 4, at 1 - (56/60)², about 0.129, and stays there.
    EXPECT_GT(a, 0.1f);
    EXPECT_LT(c, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(completes, 1);  // only b
    ta.kill();                // killing twice, or an empty handle, does nothing
    tw::Tween().kill();
}

TEST_F(TweenTest, PausedTweenStartsFromWhereverItsTargetIsWhenPlayed) {
    float v = 0;
    auto t = floatTween(v, 10, 0.5).ease(tw::Ease::Linear).paused();
    step(30);
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(t.isPlaying());
    EXPECT_TRUE(t.isActive());
    v = 5;
    t.play();
    const int64_t k = Time::frame();
    step();
    // The 30 paused frames are not counted and the start is read after play(): 5 of the remaining
    // 5 units over 30 frames, so one frame adds 5/30.
    EXPECT_NEAR(v, 5 + 5.0f / 30, 1e-5);
    while (Time::frame() < k + 30) step();
    EXPECT_EQ(v, 10);
}

TEST_F(TweenTest, PauseResumesWhereItStopped) {
    float v = 0;
    bool done = false;
    auto t = floatTween(v, 1, 1.0).ease(tw::Ease::Linear).onComplete([&] { done = true; });
    step(30);
    t.pause();
    step(100);
    EXPECT_NEAR(v, 0.5f, 1e-5);
    t.play();
    // 30 of 60 frames ran before the pause, so the 30th after play() completes it.
    step(29);
    EXPECT_FALSE(done);
    step();
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, DelayWaitsThenReadsStart) {
    float v = 0;
    bool done = false;
    floatTween(v, 10, 0.5).ease(tw::Ease::Linear).delay(0.5).onComplete([&] { done = true; });
    step(20);
    v = 2;  // changed during the delay: the tween starts from here
    step(10);
    EXPECT_EQ(v, 2);
    // Frame 45 is 15 frames past the 30-frame delay, halfway from 2 to 10: 6. Completion falls at
    // 30 + 30 = 60 frames.
    step(15);
    EXPECT_NEAR(v, 6, 1e-4);
    step(14);
    EXPECT_FALSE(done);
    step();
    EXPECT_TRUE(done);
    EXPECT_EQ(v, 10);
}

TEST_F(TweenTest, SpeedBasedAndRelative) {
    // Relative makes the end 2 + 10 = 12, and one second at 5 units/s gives 7.
    float v = 2;
    bool done = false;
    // 10 units at 5 units/s: 2 s, fixed at start
    floatTween(v, 10, 5.0).relative().speedBased().ease(tw::Ease::Linear).onComplete([&] { done = true; });
    step(60);
    EXPECT_NEAR(v, 7, 1e-4);
    step(59);
    EXPECT_FALSE(done);
    step();
    EXPECT_TRUE(done);
    EXPECT_EQ(v, 12);

    // The difference (3, 4) has length 5, so speed is measured along the straight line, not per
    // axis.
    V2 p{1, 1};
    bool vdone = false;
    tw::to([&] { return p; }, [&](V2 q) { p = q; }, V2{4, 5}, 2.5)  // distance 5 at 2.5/s: 2 s
        .speedBased()
        .onComplete([&] { vdone = true; });
    step(119);
    EXPECT_FALSE(vdone);
    step();
    EXPECT_TRUE(vdone);
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.y, 5);
}

TEST_F(TweenTest, BoundLifetimeKillsSilently) {
    float v = 0;
    bool done = false;
    auto src = std::make_unique<LifetimeSource>();
    auto t = floatTween(v, 1, 1).bindTo(src->lifetime()).onComplete([&] { done = true; });
    step(10);
    src.reset();
    // Checked before another step(): ending the lifetime kills the tween at once, not in the next
    // frame.
    EXPECT_FALSE(t.isActive());
    const float at = v;
    step(100);
    EXPECT_EQ(v, at);
    EXPECT_FALSE(done);

    LifetimeSource ended;
    ended.end();
    auto late = floatTween(v, 5, 1).bindTo(ended.lifetime());
    EXPECT_FALSE(late.isActive());
}

TEST_F(TweenTest, TweensCreatedInCallbacksStartNextFrameAndRunInCreationOrder) {
    std::vector<int> order;
    float a = 0, b = 0, c = 0;
    tw::Tween inner;
    floatTween(a, 1, 0).onComplete([&] {
        order.push_back(1);
        // Created while the first step is running, so it waits for the second even though its
        // duration is zero.
        inner = floatTween(c, 1, 0).onComplete([&] { order.push_back(3); });
    });
    floatTween(b, 1, 0).onComplete([&] { order.push_back(2); });
    step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TweenTest, KillAllByTarget) {
    float a = 0, b = 0, c = 0;
    // Only the addresses matter, as tags to match on.
    int key = 0, other = 0;
    auto ta = floatTween(a, 1, 1).setTarget(&key);
    auto tb = floatTween(b, 1, 1).setTarget(&other);
    auto tc = floatTween(c, 1, 1);
    auto seq = tw::sequence().append(floatTween(c, 2, 1).setTarget(&key)).play();
    // Counts ta and the child inside the sequence. tc writes the same c as that child but carries
    // no tag, so it is left alone.
    EXPECT_EQ(tw::killAll(&key), 2);
    EXPECT_FALSE(ta.isActive());
    EXPECT_TRUE(tb.isActive());
    EXPECT_TRUE(tc.isActive());
    EXPECT_TRUE(seq.isActive());  // the sequence runs on without its killed child
    EXPECT_EQ(tw::killAll(&key), 0);
}

TEST_F(TweenTest, VectorAndColourValues) {
    Vec4 colour{1, 0, 0, 1};
    Vec2 offset{0, 0};
    tw::to([&] { return colour; }, [&](const Vec4& c) { colour = c; }, Vec4{0, 1, 0, 0}, 0.5)
        .ease(tw::Ease::Linear);
    tw::to([&] { return offset; }, [&](Vec2 v) { offset = v; }, Vec2{3, -3}, 0.5).relative();
    // Halfway in time. Only the linear colour is checked here, since offset keeps the default
    // OutQuad and is not at half its way.
    step(15);
    EXPECT_NEAR(colour.r, 0.5f, 1e-5);
    EXPECT_NEAR(colour.g, 0.5f, 1e-5);
    EXPECT_NEAR(colour.a, 0.5f, 1e-5);
    step(15);
    EXPECT_EQ(colour, Vec4(0, 1, 0, 0));
    EXPECT_EQ(offset, Vec2(3, -3));
}
