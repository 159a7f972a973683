#pragma once
// A headless App in a fresh temporary data folder, torn down after each test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Log.h"

class TestApp : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "voltkin-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        tmp_ = pattern;
        engine::log::setEnabled(false);
        engine::AppConfig c;
        c.dataDir = tmp_ / "data";
        c.assetsDir = tmp_ / "assets";
        configure(c);
        app_ = std::make_unique<engine::App>(c);
    }
    void TearDown() override {
        app_.reset();
        engine::log::setEnabled(true);
        std::error_code ec;
        std::filesystem::remove_all(tmp_, ec);
    }
    virtual void configure(engine::AppConfig&) {}

    engine::App& app() { return *app_; }
    void frames(int n) { app_->runFrames(n); }

    std::filesystem::path tmp_;
    std::unique_ptr<engine::App> app_;
};
