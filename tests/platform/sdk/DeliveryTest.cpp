/*
 * Tests the delay queue that the simulated SDKs answer through. A callback is handed over with a
 * latency and runs from a later frame, never inside the call that queued it. Frames and unscaled
 * seconds both have to pass, answers due in the same frame run in the order they were asked, and
 * pending ones can be dropped before they run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/core/Time.h"
#include "platform/sdk/Delivery.h"

using namespace platform::sdk;
using testsupport::stepFrame;
using testsupport::stepFrames;

namespace {

class DeliveryTest : public sdktest::SdkTest {};

TEST_F(DeliveryTest, AnswersArriveByFramesAndUnscaledSecondsWhicheverIsLater) {
    struct Case {
        const char* name;
        Latency latency;
        double timeScale;
        // The later of the frame count and the seconds times 60, and at least 1. For example {90,
        // 1} gives max(90, 60) = 90, and {10, 0.5} gives max(10, 30) = 30.
        int expectedFrame;  // asked in frame 0
    };
    const std::vector<Case> cases = {
        {"default", Latency{}, 1, 1},
        {"zero frames still waits a frame", Latency::inFrames(0), 1, 1},
        {"frames", Latency::inFrames(5), 1, 5},
        {"seconds", Latency::inSeconds(1), 1, 60},
        {"seconds at time scale 0", Latency::inSeconds(1), 0, 60},
        {"frames bound the seconds", Latency{90, 1, false}, 1, 90},
        {"seconds bound the frames", Latency{10, 0.5, false}, 0, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs the fixture's reset again for each case, so the clock is back at frame 0 and
        // expectedFrame can be read as an absolute frame number.
        SetUp();
        engine::Time::setTimeScale(c.timeScale);
        int64_t arrived = -1;
        deliver(c.latency, [&] { arrived = engine::Time::frame(); });
        EXPECT_EQ(arrived, -1) << "never inside the call";
        stepFrames(200);
        EXPECT_EQ(arrived, c.expectedFrame);
        EXPECT_EQ(pendingDeliveries(), 0u);
    }
}

TEST_F(DeliveryTest, AnswersDueTogetherKeepRequestOrderAndNeverIsDropped) {
    std::vector<std::string> order;
    deliver(Latency::inFrames(3), [&] { order.push_back("a"); });
    deliver(Latency::forever(), [&] { order.push_back("never"); });
    stepFrame();
    deliver(Latency::inFrames(2), [&] { order.push_back("b"); });
    deliver(Latency::inFrames(2), [&] { order.push_back("c"); });
    // "a" was asked in frame 0 for three frames, "b" and "c" in frame 1 for two, so all are due in
    // frame 3 and only the asking order can separate them.
    stepFrames(100);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(DeliveryTest, AnAnswerAskedDuringADeliveryComesOnALaterFrame) {
    std::vector<int64_t> frames;
    // The inner request is made while frame 1 is delivering. It has to wait for frame 2; otherwise
    // a callback that keeps asking could hold one frame forever.
    deliver(Latency{}, [&] {
        frames.push_back(engine::Time::frame());
        deliver(Latency{}, [&] { frames.push_back(engine::Time::frame()); });
    });
    stepFrames(3);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2}));
}

TEST_F(DeliveryTest, DroppedAnswersNeverRun) {
    bool ran = false;
    deliver(Latency::inFrames(2), [&] { ran = true; });
    EXPECT_EQ(pendingDeliveries(), 1u);
    dropPendingDeliveries();
    stepFrames(5);
    EXPECT_FALSE(ran);
    EXPECT_EQ(pendingDeliveries(), 0u);
}

}  // namespace
