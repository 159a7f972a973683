#pragma once
// Collects what the engine log writes to stderr while it is alive.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

class LogCapture {
public:
    LogCapture() {
        engine::log::setEnabled(true);
        testing::internal::CaptureStderr();
    }
    ~LogCapture() {
        if (!taken_) testing::internal::GetCapturedStderr();
    }
    std::string Take() {
        taken_ = true;
        return testing::internal::GetCapturedStderr();
    }

private:
    bool taken_ = false;
};
