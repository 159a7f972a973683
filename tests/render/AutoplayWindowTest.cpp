// voltkin --autoplay in a window, as a person watches it: the SDK's screens wait for a click there
// (the rewarded ad of a speed-up button the runner crosses, interstitials), and the built-in
// player must end each of them, so the run goes from the first launch to the second stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WindowedTest.h"
#include "engine/gfx/Texture.h"
#include "support/Programs.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::builtProgram;
using testsupport::Program;
using testsupport::ProgramRun;

TEST(AutoplayWindow, TheBuiltInPlayerGoesFromTheFirstLaunchToTheSecondStage) {
    ASSERT_TRUE(rendertest::useFixtureDisplay());
    const testsupport::TempDir tmp("voltkin-autoplay-window");
    const std::vector<std::string> env{"HOME=" + tmp.path.string(), "PATH=/usr/bin:/bin",
                                       std::string("DISPLAY=") + std::getenv("DISPLAY")};
    const ProgramRun pack = testsupport::runProgram(
        {builtProgram("tools/masterpack"), {"--out", (tmp / "cdn").string(), "--quiet"}, env, tmp.path},
        tmp.path);
    ASSERT_EQ(pack.exitCode, 0) << pack.err;
    testsupport::RunningProgram cdn(Program{
        builtProgram("tools/devcdn"), {"--root", (tmp / "cdn").string(), "--port", "0"}, env, tmp.path});
    const std::string address = cdn.waitForLine("devcdn: listening on ");
    ASSERT_FALSE(address.empty());

    std::vector<std::string> vars = env;
    vars.push_back("VOLTKIN_CONTENT_ROOT=" + address);
    vars.push_back("VOLTKIN_GEO_ROOT=" + address);
    // Three quarters of a minute of the window at 60 frames a second: stage 1 takes about half.
    const fs::path shot = tmp / "loading.png";
    const ProgramRun run =
        testsupport::runProgram({builtProgram("app/voltkin"),
                                 {"--autoplay", "--frames", "2700", "--data-dir", (tmp / "data").string(),
                                  "--screenshot=20:" + shot.string()},
                                 vars,
                                 tmp.path,
                                 240},
                                tmp.path);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const size_t clear = run.out.find("result: Clear stage=1 coins=");
    ASSERT_NE(clear, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("scene: InGame stage=2\n", clear), std::string::npos) << run.out;
    auto png = engine::Texture::loadPng(shot);
    ASSERT_TRUE(png);
    EXPECT_TRUE(rendertest::near(png->pixel(5, 5), {0.11f, 0.16f, 0.27f, 1})) << "the loading screen";
}

}  // namespace
