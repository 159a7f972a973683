/*
 * Fills in temporary folders in the configuration before an App is built from it, for both the
 * standalone App and the fixture.
 */
#include "support/TestApp.h"

#include "engine/core/Log.h"

namespace testsupport {
namespace {

engine::AppConfig withDataIn(engine::AppConfig config, const TempDir& tmp) {
    if (config.dataDir.empty()) config.dataDir = tmp / "data";
    return config;
}

}  // namespace

TempApp::TempApp(engine::AppConfig config) : engine::App(withDataIn(std::move(config), AppFolder::tmp)) {}

}  // namespace testsupport

void TestApp::SetUp() {
    engine::log::setEnabled(false);
    engine::AppConfig c;
    c.dataDir = tmp_ / "data";
    c.assetsDir = tmp_ / "assets";
    configure(c);
    app_ = std::make_unique<engine::App>(c);
}

void TestApp::TearDown() {
    // The App is destroyed while logging is still off, so its shutdown logs nothing.
    app_.reset();
    engine::log::setEnabled(true);
}
