#pragma once
// Drives the parts of the frame the SDK sims live in: the clocks and phase 1.
#include <gtest/gtest.h>

#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"
#include "platform/sdk/Sdk.h"

namespace sdktest {

inline void stepFrame() {
    engine::Time::beginFrame(1.0 / 60.0);
    engine::drainMainThreadQueue();
    engine::runFrameHooks(engine::Phase::Begin);
}

inline void stepFrames(int n) {
    for (int i = 0; i < n; ++i) stepFrame();
}

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::reset();
        platform::sdk::resetAll();
        platform::sdk::setEventLogPath({});
        engine::drainMainThreadQueue();  // answers left by an earlier test are void by now
    }
    void TearDown() override {
        platform::sdk::resetAll();
        engine::drainMainThreadQueue();
        engine::Time::reset();
    }
};

}  // namespace sdktest
