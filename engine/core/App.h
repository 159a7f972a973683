#pragma once
// App: one run of the engine and its frame loop. One App exists at a time; its destructor ends
// the run (every scene destroyed, tasks and timers dropped, clocks reset).
//
// Each step() is one frame, phases in this fixed order (for each: the core's own work, then the
// frame hooks of that phase). Headless, a step first lets the outside work started so far run to
// its end (OutsideWork.h), so a frame never depends on how fast the network answered:
//   Begin       time advance (headless: exactly 1/60 s), pause events (components in creation
//               order, then pause listeners), main-thread queue
//   Start       component start()
//   Physics, UiEvents
//   Update      component update()
//   TaskWaits, Timers, Tweens, Navigation, Animation
//   LateUpdate  component lateUpdate()
//   Render      hooks only (they run in both modes; a renderer registers them in windowed mode)
//   EndOfFrame  deferred destroys, pending scene load, the destroys it causes
// Pending destroys and scene loads requested before the first step are applied before frame 1.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/core/DataDirLock.h"
#include "engine/core/WindowBackend.h"

namespace engine {

class App {
public:
    using Config = AppConfig;

    explicit App(Config config = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Builds an App and steps it until quit(); returns the exit code. Windowed mode needs a
    // registered window backend (2 and a log line without one); a window that cannot be opened
    // is one line on stderr and exit code 1.
    static int run(Config config);

    // Windowed mode: opens the window through the registered backend. False when there is no
    // backend or the window cannot be opened; the reason is printed as one line on stderr. A
    // window failing later (a lost GL context) ends the run after that frame with exit code 1.
    bool openWindow();
    bool windowOpen() const { return window_ != nullptr; }

    void step();
    void runFrames(int n);
    // Steps until pred() is true (checked before the first step and after each) or maxFrames
    // frames have run; returns whether pred() held.
    bool runUntil(const std::function<bool()>& pred, int maxFrames);

    static App* current();
    // Ends the run after the current frame.
    static void quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();
    static void setTargetFrameRate(int fps);
    static int targetFrameRate();

    // Runs fn with each pause (true: the application went to the background) and resume
    // (false) for the rest of this run, after the components' onApplicationPause, in
    // registration order. Without a run it does nothing. engine/rx's pauseEvents() is the
    // stream over it.
    static void addPauseListener(std::function<void(bool)> fn);
    // Headless: delivers a pause (true) or resume (false) in the Begin phase of the next frame.
    static void simulatePause(bool paused);

    // Headless: true from frame 1. Windowed: after splashSeconds of unscaled time.
    static bool splashFinished();
    static const std::filesystem::path& dataDir();
    // The folder dataDir() was meant to be, also when it could not be created or is in use
    // (dataDir() is empty then), so a failure can name it.
    static const std::filesystem::path& intendedDataDir();
    // The system's reason dataDir() could not be made ("Permission denied"); empty when it was.
    static const std::string& dataDirProblem();
    // True when another process holds the data folder (DataDirLock): dataDir() is then empty and
    // nothing in the folder but its lock file has been touched. The program should end.
    static bool dataDirInUse();
    static const std::filesystem::path& assetsDir();
    static bool headless();
    static const Config& config();

    static void setWindowBackendFactory(std::function<std::unique_ptr<WindowBackend>()> factory);

private:
    void deliverPause(bool paused);

    Config config_;
    std::filesystem::path dataDir_;
    std::filesystem::path intendedDataDir_;
    std::string dataDirProblem_;
    DataDirLock dataDirLock_;
    std::unique_ptr<WindowBackend> window_;
    std::vector<std::function<void(bool)>> pauseListeners_;
    std::vector<bool> pendingPauses_;
    bool paused_ = false;  // the last pause state delivered
    bool quit_ = false;
    int exitCode_ = 0;
    int targetFps_ = 60;
};

// Engine-internal: one whole frame once its unscaled dt is known: the work requested before the
// first frame, the clock advance, `deliverPauses` (the App's pause events), then every phase.
// App::step is this plus the window; module tests that run without an App step their frames
// through it too, so every frame anywhere runs one sequence.
void runFrame(double unscaledDt, const std::function<void()>& deliverPauses = {});

// Resolves the persistent data folder ($XDG_DATA_HOME/<app>, else ~/.local/share/<app>) and
// creates it with mode 0700. Empty path (logged) when it cannot be created. The App then locks it.
std::filesystem::path prepareDataDir(const std::filesystem::path& configured, const std::string& appName);

}  // namespace engine
