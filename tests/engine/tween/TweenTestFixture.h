#pragma once
// A headless App per test; step() runs whole frames (tweens in their phase, destroys at the end).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setEnabled(false);
        app_.reset();  // the old run ends before the new one starts
        engine::App::Config config;
        config.dataDir = VOLTKIN_BINARY_DIR "/test-data/tween";
        app_ = std::make_unique<engine::App>(config);
        step();  // frame 1
    }
    void TearDown() override {
        app_.reset();
        engine::log::setEnabled(true);
    }
    void step(int frames = 1) { app_->runFrames(frames); }

    std::unique_ptr<engine::App> app_;
};
