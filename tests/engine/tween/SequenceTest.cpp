/*
 * Checks how a sequence places tweens, intervals and callbacks on one timeline and plays them.
 * Calls such as append and insert lay out the timeline, play() starts it, and changes after the
 * start are refused. A child reads its start value when the playhead first reaches it, not when it
 * is created, and several tests change the variable in between to prove this. Times are checked by
 * stepping frames at 60 per second, so 0.5 s is 30 frames.
 */
#include <string>
#include <vector>

#include "TweenTestFixture.h"
#include "engine/tween/Tw.h"

using namespace engine;

namespace {
// Linear easing keeps values in step with time, so the expected midpoints can be worked out by
// hand. The variable is captured by reference and must outlive the tween.
tw::Tween linear(float& v, float end, double seconds) {
    return tw::to([&v] { return v; }, [&v](float x) { v = x; }, end, seconds).ease(tw::Ease::Linear);
}
}  // namespace

TEST_F(TweenTest, SequenceNotPlayedStaysAtStartAndIsReported) {
    float v = 1;
    auto seq = tw::sequence().append(linear(v, 5, 0.5));
    // The counter is static and may already hold reports from elsewhere, so the checks compare
    // against this starting value.
    const auto before = tw::TweenManager::unplayedSequenceWarnings();
#ifdef NDEBUG
    const int64_t reported = 0;  // the check runs in debug builds only
#else
    const int64_t reported = 1;
#endif
    step(120);
    // Once appended, the tween no longer runs on its own; it waits for the sequence, even after
    // two seconds.
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(seq.isActive());
    EXPECT_FALSE(seq.isPlaying());
    EXPECT_EQ(tw::TweenManager::unplayedSequenceWarnings(), before + reported);  // once, in its own frame
    // Played, killed and nested sequences are not reported.
    float a = 0;
    tw::sequence().append(linear(a, 1, 1)).play();
    tw::sequence().append(linear(a, 1, 1)).kill();
    // inner is never played itself. Being part of a played sequence is enough to keep it out of
    // the count.
    auto inner = tw::sequence().append(linear(a, 1, 1));
    tw::sequence().append(inner).play();
    step();
    EXPECT_EQ(tw::TweenManager::unplayedSequenceWarnings(), before + reported);
}

TEST_F(TweenTest, SequenceAppendRunsInTurnAndReadsStartsWhenReached) {
    float v = 0;
    std::vector<std::string> log;
    const int64_t k = Time::frame();
    tw::sequence()
        .append(
            linear(v, 4, 0.5).onComplete([&] { log.push_back("a@" + std::to_string(Time::frame() - k)); }))
        .append(linear(v, 2, 0.5).relative().onComplete(
            [&] { log.push_back("b@" + std::to_string(Time::frame() - k)); }))
        .onComplete([&] { log.push_back("seq@" + std::to_string(Time::frame() - k)); })
        .play();
    step(30);
    EXPECT_EQ(v, 4);
    step(15);
    EXPECT_NEAR(v, 5, 1e-4);  // the relative tween started from 4, where the first one ended
    step(15);
    EXPECT_EQ(v, 6);
    // Relative means +2 from the 4 it finds, hence 6. The sequence's own callback follows the one
    // of its last child in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a@30", "b@60", "seq@60"}));
}

TEST_F(TweenTest, SequenceJoinInsertIntervalAndCallbacksTiming) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> log;
    const int64_t k = Time::frame();
    // Builds a callback that logs its label and the frames since the start. The label is copied
    // because the parameter is gone by the time the callback runs.
    auto at = [&](std::string what) {
        return [&log, &k, what] { log.push_back(what + "@" + std::to_string(Time::frame() - k)); };
    };
    tw::sequence()
        .insertCallback(0, at("start"))
        .append(linear(a, 1, 0.5).onComplete(at("a")))         // 0 .. 0.5
        .join(linear(b, 1, 0.25).onComplete(at("b")))          // 0 .. 0.25, with a
        .appendInterval(0.25)                                  // 0.5 .. 0.75
        .appendCallback(at("cb"))                              // 0.75
        .insert(0.25, linear(c, 1, 0.25).onComplete(at("c")))  // 0.25 .. 0.5
        .onComplete(at("seq"))
        .play();
    step();
    // A callback at time 0 runs in the first frame stepped, not inside play().
    EXPECT_EQ(log, (std::vector<std::string>{"start@1"}));
    EXPECT_EQ(c, 0);
    step(14);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 0);  // reached exactly now, at its start
    c = 0.5f;         // start values are read when the playhead reaches it: now
    step(15);
    EXPECT_EQ(c, 1);
    step(15);
    // a and c both end at 0.5 s, and a reports first. The trailing interval counts towards the
    // length, so cb at 0.75 s still runs, just before the sequence completes.
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "b@15", "a@30", "c@30", "cb@45", "seq@45"}));
}

TEST_F(TweenTest, SequenceReachingATweenLaterReadsItsStartThen) {
    float c = 0;
    tw::sequence().appendInterval(0.5).append(linear(c, 10, 0.5)).play();
    step(20);
    c = 6;
    step(10);
    EXPECT_EQ(c, 6);
    step(15);
    // The start is the 6 found at 0.5 s, so half way to 10 is 8; a start read at creation would
    // give 5.
    EXPECT_NEAR(c, 8, 1e-4);
}

TEST_F(TweenTest, SequenceEaseMapsTheWholeTimeline) {
    float v = 0;
    tw::sequence().append(linear(v, 1, 1.0)).ease(tw::Ease::InQuad).play();
    step(30);
    // InQuad squares the progress: half of the time gives 0.5 * 0.5 = 0.25 of the timeline.
    EXPECT_NEAR(v, 0.25f, 1e-5);
    step(30);
    EXPECT_EQ(v, 1);
}

TEST_F(TweenTest, SequenceLoops) {
    // x then y, 1 s each; sampled 2.5 s in and at the end of two cycles.
    struct Case {
        tw::LoopType type;
        float x25, y25, xEnd, yEnd;
        int callbacks;  // a callback at 0.5 s
    } cases[] = {
        {tw::LoopType::Restart, 5, 0, 10, 10, 2},
        {tw::LoopType::Yoyo, 10, 5, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        float x = 0, y = 0;
        int calls = 0, completes = 0;
        tw::sequence()
            .append(linear(x, 10, 1))
            .append(linear(y, 10, 1))
            .insertCallback(0.5, [&] { ++calls; })
            .loops(2, c.type)
            .onComplete([&] { ++completes; })
            .play();
        step(150);
        EXPECT_NEAR(x, c.x25, 1e-4) << static_cast<int>(c.type);
        EXPECT_NEAR(y, c.y25, 1e-4) << static_cast<int>(c.type);
        // 150 + 89 = 239 frames, one short of the two full cycles of 4 s.
        step(89);
        EXPECT_EQ(completes, 0);
        step();
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(x, c.xEnd);
        EXPECT_EQ(y, c.yEnd);
        EXPECT_EQ(calls, c.callbacks);
    }
}

TEST_F(TweenTest, EndlessYoyoSequenceSwingsBackAndForth) {
    float z = 0;
    // The second tween starts from the 30 where the first one ends, so z goes 0, 30, -30 and then
    // back the same way.
    tw::sequence().append(linear(z, 30, 1)).append(linear(z, -30, 1)).loops(-1, tw::LoopType::Yoyo).play();
    step(60);
    EXPECT_EQ(z, 30);
    step(60);
    EXPECT_EQ(z, -30);
    step(60);
    EXPECT_NEAR(z, 30, 1e-4);
    step(60);
    EXPECT_NEAR(z, 0, 1e-3);  // back at the very start
    step(120);
    EXPECT_NEAR(z, -30, 1e-4);
}

TEST_F(TweenTest, KillingASequenceOrFromInsideItNeverCompletes) {
    float a = 0, b = 0;
    int completes = 0;
    // Declared before it is assigned so that the callbacks can capture it; by the time they run it
    // holds the sequence.
    tw::Sequence seq;
    seq = tw::sequence()
              .append(linear(a, 1, 0.5).onComplete([&] {
                  ++completes;
                  seq.kill();  // from a child's callback
              }))
              .append(linear(b, 1, 0.5).onComplete([&] { ++completes; }))
              .onComplete([&] { completes += 100; })
              .play();
    step(60);
    // Only the first child counted. A run of the second child would give 2, and the sequence's own
    // callback would add 100.
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(seq.isActive());

    float c = 0;
    int calls = 0;
    tw::Sequence seq2;
    seq2 = tw::sequence()
               .appendCallback([&] {
                   ++calls;
                   seq2.kill();  // from a sequence callback
               })
               .append(linear(c, 1, 0.5))
               .appendCallback([&] { ++calls; })
               .play();
    step(60);
    // The kill takes effect at once: neither the tween nor the callback behind it is reached.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(c, 0);
}

TEST_F(TweenTest, SequenceRefusesChangesOnceStarted) {
    float a = 0, b = 0;
    auto seq = tw::sequence().append(linear(a, 1, 0.5)).play();
    step();
    auto late = linear(b, 1, 0.5);
    seq.append(late);
    // The refused tween neither joins the timeline nor lengthens it.
    EXPECT_EQ(seq.duration(), 0.5);
    step(30);
    EXPECT_EQ(b, 1);  // refused, so it ran on its own
}

TEST_F(TweenTest, SequencesOnTheUnscaledClockRunAtTimeScaleZero) {
    float a = 0;
    bool done = false;
    Time::setTimeScale(0);
    tw::sequence().append(linear(a, 1, 0.5)).unscaled().onComplete([&] { done = true; }).play();
    step(30);
    EXPECT_TRUE(done);
    EXPECT_EQ(a, 1);
}
