// The App's side of windowed mode, with a scripted backend in place of the SDL window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

using namespace engine;

// The fixture owns this record and the backend only refers to it, so its counters can still be
// read after App::run has returned.
struct Script {
    bool openFails = false;
    // The default of -1 matches no frame number, so endFrame succeeds throughout unless a test
    // sets this.
    int failAtFrame = -1;  // endFrame fails in this frame
    std::vector<double> dts;
    std::vector<double> seenDts;
    int opened = 0, closed = 0;
};

class ScriptedWindow final : public WindowBackend {
public:
    explicit ScriptedWindow(Script& s) : s_(s) {}
    bool open(const AppConfig&, std::string& error) override {
        ++s_.opened;
        if (s_.openFails) error = "no display can be opened (scripted)";
        return !s_.openFails;
    }
    // Called before the frame counter moves on, so the counter serves as the index of the coming
    // frame: it is 0 before frame 1, which therefore takes dts[0]. Once the list runs out, frames
    // last 1/60 s.
    double measureFrame() override {
        const size_t i = static_cast<size_t>(Time::frame());
        return i < s_.dts.size() ? s_.dts[i] : 1.0 / 60;
    }
    WindowEvents pollEvents() override { return {}; }
    bool endFrame(int, std::string& error) override {
        // Recorded before the failure check, so the failing frame leaves an entry too: failing at
        // frame 4 gives four entries.
        s_.seenDts.push_back(Time::unscaledDt());
        if (Time::frame() != s_.failAtFrame) return true;
        error = "the OpenGL context was lost";
        return false;
    }
    void close() override { ++s_.closed; }

private:
    Script& s_;
};

class WindowedAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::setEnabled(false);
        App::setWindowBackendFactory([this] { return std::make_unique<ScriptedWindow>(script_); });
        config_.mode = AppMode::Windowed;
        config_.dataDir = std::filesystem::temp_directory_path() / "voltkin-windowed-app-test";
    }
    void TearDown() override {
        // The factory captured this fixture, so it must be unset before the fixture goes away, or
        // a later run would call into a dead object.
        App::setWindowBackendFactory(nullptr);
        std::error_code ec;
        // The error_code overload reports trouble through ec instead of throwing, so a failed
        // removal cannot upset the teardown.
        std::filesystem::remove_all(config_.dataDir, ec);
    }
    Script script_;
    AppConfig config_;
};

TEST_F(WindowedAppTest, AWindowThatCannotOpenIsOneLineAndExitCodeOne) {
    script_.openFails = true;
    testing::internal::CaptureStderr();
    const int code = App::run(config_);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err, "window: no display can be opened (scripted)\n");
    EXPECT_EQ(script_.closed, 1) << "what it opened is closed again";
}

TEST_F(WindowedAppTest, AFrameThatCannotBeShownEndsTheRunAfterItWithExitCodeOne) {
    script_.failAtFrame = 3;
    int hookRuns = 0;
    const HookId h = addFrameHook(Phase::Update, 0, [&] { ++hookRuns; });
    testing::internal::CaptureStderr();
    const int code = App::run(config_);
    const std::string err = testing::internal::GetCapturedStderr();
    removeFrameHook(h);
    EXPECT_EQ(code, 1);
    // The hook ran in frames 1, 2 and 3: the failure comes at the end of frame 3, after its update
    // phase, and no fourth frame starts.
    EXPECT_EQ(hookRuns, 3);
    EXPECT_EQ(err, "window: the OpenGL context was lost\n");
    EXPECT_EQ(script_.closed, 1);
}

TEST_F(WindowedAppTest, TheMeasuredFrameTimeIsClampedToATenthOfASecond) {
    script_.dts = {0.5, 0.02, -1.0, 0.1};  // measured before frames 1..4
    script_.failAtFrame = 4;               // ends the run
    // The scripted failure prints an error line; capturing and dropping it keeps it out of the
    // test output.
    testing::internal::CaptureStderr();
    App::run(config_);
    testing::internal::GetCapturedStderr();
    // 0.5 is cut to 0.1, 0.02 passes unchanged, -1.0 is raised to 0, and 0.1 sits on the limit and
    // stays.
    EXPECT_EQ(script_.seenDts, (std::vector<double>{0.1, 0.02, 0.0, 0.1}));
}

}  // namespace
