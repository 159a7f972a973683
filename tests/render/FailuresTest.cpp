// The windowed program's options and its failures: one clear line and exit code 1, never a crash.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "WindowedTest.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/window/WindowedMode.h"
#include "engine/window/gl/GlProgram.h"

namespace {

// Runs the built programs through the shell and checks their exit code, stdout and stderr; two of
// the tests open a windowed App inside the test process instead. One helper builds the command
// line and captures the output, a second adds the game's data folder, and a third counts the lines
// that begin with an expected message. The fixture gives each test its own temporary folder for
// captured output, data and screenshots, and removes it afterwards.
struct ProgramRun {
    int code = -1;
    std::string out, err;
};

// A program of the build (a path under the build folder) with extra environment, its output
// captured.
ProgramRun program(const char* path, const std::string& env, const std::string& args,
                   const std::filesystem::path& tmp) {
    // Each call with the same folder overwrites these two files. Earlier results stay valid
    // because their text has already been read into strings.
    const auto out = tmp / "out.txt", err = tmp / "err.txt";
    // `env` and `args` go in unquoted so that the shell splits them and reads NAME=value as
    // assignments for this command alone. The paths are in single quotes, so spaces survive but a
    // path must not contain a single quote itself.
    const std::string cmd = env + " '" + std::string(VOLTKIN_BINARY_DIR) + "/" + path + "' " + args + " >'" +
                            out.string() + "' 2>'" + err.string() + "'";
    ProgramRun r;
    const int status = std::system(cmd.c_str());
    // A program killed by a signal ends up as -1 here or as the shell's 128 + signal (139 for a
    // segmentation fault), so a crash can't match the 0, 1 or 2 that the tests expect.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto slurp = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

ProgramRun voltkin(const std::string& env, const std::string& args, const std::filesystem::path& tmp) {
    return program("app/voltkin", env, args + " --data-dir '" + (tmp / "data").string() + "'", tmp);
}

// Lines of `text` that start with `prefix`.
int linesStarting(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    int n = 0;
    // rfind at position 0 matches only at the start of the line. With prefix "a: ", the text "a:
    // x\nb\na: y" gives 2; a last line without a newline counts too.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) ++n;
    return n;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        tmp_ = rendertest::makeTempFolder("voltkin-program");
        // A fatal failure here makes gtest skip the test body, so no test runs with an empty
        // folder path.
        ASSERT_FALSE(tmp_.empty());
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(tmp_, ec);
    }
    // A windowed App on the fixture's display, not opened yet.
    std::unique_ptr<engine::App> windowedApp() {
        // EXPECT, because the ASSERT macros return without a value and need a void function.
        EXPECT_TRUE(rendertest::useFixtureDisplay());
        engine::window::install();
        engine::AppConfig c;
        c.mode = engine::AppMode::Windowed;
        c.dataDir = tmp_ / "data";
        return std::make_unique<engine::App>(c);
    }
    std::filesystem::path tmp_;
};

TEST_F(ProgramTest, WithoutADisplayTheWindowIsOneLineAndExitCodeOne) {
    // WAYLAND_DISPLAY is emptied as well, so a Wayland session on the developer's machine can't
    // stand in for the X server.
    const ProgramRun r = voltkin("DISPLAY=:987 WAYLAND_DISPLAY=", "--frames 3", tmp_);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(linesStarting(r.err, "window: no display can be opened at DISPLAY=:987 ("), 1) << r.err;
    EXPECT_EQ(r.out, "") << "nothing ran";
    const ProgramRun check = voltkin("DISPLAY=:987 WAYLAND_DISPLAY=", "--check-display", tmp_);
    EXPECT_EQ(check.code, 1);
    // --check-display gives its answer on stdout, whereas the failed run above reports on stderr.
    EXPECT_EQ(linesStarting(check.out, "no display can be opened at DISPLAY=:987 ("), 1) << check.out;
}

TEST_F(ProgramTest, WindowedRunsWriteTheirScreenshotsAndStopAfterTheirFrames) {
    ASSERT_TRUE(rendertest::useFixtureDisplay());
    const auto shot = tmp_ / "frame3.png";
    // The number before the colon is the frame to capture; 3 lies within the 5 frames of the run.
    const ProgramRun r = voltkin("", "--frames 5 --screenshot=3:'" + shot.string() + "'", tmp_);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(linesStarting(r.out, "frames=5"), 1) << r.out;
    auto png = engine::Texture::loadPng(shot);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 450);
    EXPECT_EQ(png->height(), 800);
    EXPECT_TRUE(rendertest::near(png->pixel(5, 5), {0.11f, 0.16f, 0.27f, 1})) << "the start-up screen";
    EXPECT_EQ(voltkin("", "--check-display", tmp_).code, 0);

    // Headless there is nothing to capture: it says so and runs on.
    const ProgramRun headless =
        voltkin("", "--headless --frames 2 --screenshot=1:'" + (tmp_ / "h.png").string() + "'", tmp_);
    EXPECT_EQ(linesStarting(headless.err, "voltkin: --screenshot needs the window"), 1) << headless.err;
    EXPECT_FALSE(std::filesystem::exists(tmp_ / "h.png"));
}

TEST_F(ProgramTest, RacesimWritesTheFramesOfARaceAndSaysInOneLineWhenThereIsNoWindow) {
    ASSERT_TRUE(rendertest::useFixtureDisplay());
    const auto shot = tmp_ / "race.png";
    const ProgramRun r =
        program("tools/racesim", "", "--stage 3 --frames 6 --screenshot=4:'" + shot.string() + "'", tmp_);
    EXPECT_EQ(r.code, 2) << "capped before a result: " << r.err;
    auto png = engine::Texture::loadPng(shot);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 450);
    EXPECT_EQ(png->height(), 800);

    const ProgramRun none =
        program("tools/racesim", "DISPLAY=:987 WAYLAND_DISPLAY=", "--stage 3 --window", tmp_);
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(linesStarting(none.err, "racesim: no display can be opened"), 1) << none.err;
    // The prefix check alone would let further lines through; exactly one newline in the whole of
    // stderr rules them out.
    EXPECT_EQ(std::count(none.err.begin(), none.err.end(), '\n'), 1) << none.err;
}

TEST_F(ProgramTest, TheRenderTestsWithoutTheirXvfbSayWhyInOneLine) {
    // No display recorded (ctest's fixture never ran), and one naming a server that is gone.
    std::filesystem::create_directories(tmp_ / "fixture");
    const std::string env = "VOLTKIN_XVFB_DIR='" + (tmp_ / "fixture").string() + "'";
    // With no arguments, a test_render that got past its display check would run its whole suite,
    // this test included.
    const ProgramRun none = program("tests/test_render", env, "", tmp_);
    // 2 tells a missing display apart from failed tests, for which RUN_ALL_TESTS returns 1.
    EXPECT_EQ(none.code, 2);
    EXPECT_EQ(linesStarting(none.err, "test_render: no Xvfb display recorded in "), 1) << none.err;
    EXPECT_EQ(std::count(none.err.begin(), none.err.end(), '\n'), 1) << none.err;
    EXPECT_EQ(none.out, "") << "no test ran";

    // The temporary stream closes at the end of this statement, so the number is on disk before
    // the next program starts.
    std::ofstream(tmp_ / "fixture" / "display") << "987\n";
    const ProgramRun gone = program("tests/test_render", env, "", tmp_);
    EXPECT_EQ(gone.code, 2);
    EXPECT_EQ(linesStarting(gone.err, "test_render: no X server takes connections on :987"), 1) << gone.err;
    EXPECT_EQ(std::count(gone.err.begin(), gone.err.end(), '\n'), 1) << gone.err;

    // Listing the tests needs no display: ctest lists them before it starts the server.
    const ProgramRun list = program("tests/test_render", env, "--gtest_list_tests", tmp_);
    EXPECT_EQ(list.code, 0) << list.err;
    EXPECT_NE(list.out.find("ProgramTest."), std::string::npos) << list.out;
}

TEST_F(ProgramTest, AShaderThatDoesNotCompileIsAnErrorNamingIt) {
    engine::log::setEnabled(false);
    auto app = windowedApp();
    ASSERT_TRUE(app->openWindow());
    engine::window::GlProgram p;
    std::string error;
    // The vertex shader is valid and only the fragment shader uses an undeclared name, so the
    // message has to name the right stage as well as the program.
    EXPECT_FALSE(p.build("test", "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n",
                         "#version 330 core\nout vec4 o;\nvoid main() { o = undefinedThing; }\n", error));
    EXPECT_FALSE(p);
    EXPECT_EQ(error.rfind("the test shader does not compile (fragment shader: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    // The renderer goes on drawing.
    app->runFrames(2);
    EXPECT_FALSE(engine::App::quitRequested());
}

TEST_F(ProgramTest, ADriverThatCannotBuildTheShadersEndsTheRunWithOneLine) {
    ASSERT_TRUE(rendertest::useFixtureDisplay());
    // Mesa's overrides: a 3.3 context whose compiler stops at GLSL 1.50, so "#version 330" fails.
    const ProgramRun r =
        voltkin("MESA_GL_VERSION_OVERRIDE=3.3 MESA_GLSL_VERSION_OVERRIDE=150", "--frames 3", tmp_);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(linesStarting(r.err, "window: the mesh shader does not compile (vertex shader: "), 1) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "nothing else: " << r.err;
    EXPECT_EQ(r.out, "") << "nothing ran";
}

TEST_F(ProgramTest, WithoutAnAudioDeviceSoundFallsBackToTheNullBackEndWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::log::setEnabled(true);
    auto app = windowedApp();
    // Capture starts once the App is built, so only what openWindow() prints is examined.
    testing::internal::CaptureStderr();
    const bool opened = app->openWindow();
    const std::string err = testing::internal::GetCapturedStderr();
    // Undone before the first ASSERT, which could leave the test early and pass the bad driver
    // name on to later tests in this process.
    unsetenv("SDL_AUDIODRIVER");
    engine::log::setEnabled(false);
    ASSERT_TRUE(opened);
    EXPECT_STREQ(engine::Audio::backendName(), "null");
    EXPECT_EQ(linesStarting(err, "[warn] audio: "), 1) << err;
    EXPECT_NE(err.find("null back end"), std::string::npos) << err;
}

}  // namespace
