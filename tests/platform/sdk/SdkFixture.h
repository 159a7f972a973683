#pragma once
// Each SDK test starts with fresh sims, an empty main-thread queue and the clocks at frame 0.
// Frames are stepped with testsupport::stepFrame, the App's own frame.
#include <gtest/gtest.h>

#include "platform/sdk/Sdk.h"
#include "support/Frames.h"

namespace sdktest {

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::sdk::resetAll();
        platform::sdk::setEventLogPath({});
        testsupport::resetFrames();  // answers left by an earlier test are void by now
    }
    void TearDown() override {
        platform::sdk::resetAll();
        testsupport::resetFrames();
    }
};

}  // namespace sdktest
