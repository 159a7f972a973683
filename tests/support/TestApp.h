#pragma once
// Headless Apps for tests, each in a temporary folder of its own, so no test reaches the user's
// data folder. TempApp is an App whose data folder, when the configuration leaves it to the
// default, lies in a fresh TempDir; TestApp is the fixture that builds one App per test with its
// data and assets folders in the test's TempDir.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/App.h"
#include "support/TempDir.h"

namespace testsupport {

namespace detail {
// A base of TempApp ahead of the App, so the folder exists before the App and outlives it.
struct AppFolder {
    TempDir tmp{"voltkin-app"};
};
}  // namespace detail

class TempApp : private detail::AppFolder, public engine::App {
public:
    explicit TempApp(engine::AppConfig config = {});
    const TempDir& tmp() const { return AppFolder::tmp; }
};

}  // namespace testsupport

class TestApp : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Changes the configuration before the App is built (data and assets are already in tmp_).
    virtual void configure(engine::AppConfig&) {}

    engine::App& app() { return *app_; }
    void frames(int n) { app_->runFrames(n); }

    testsupport::TempDir tmp_;
    std::unique_ptr<engine::App> app_;
};
