/*
 * Owns the running App and drives its frame loop: setup of the data folder, ordered phases, pause
 * delivery and teardown. App::run constructs an App, opens a window in windowed mode and calls
 * step() until quit_ is set. step() picks the frame's dt, turns window events into queued pauses
 * and passes both to runFrame, which fixes the phase order. The static accessors go through
 * g_current and give defaults when no App exists.
 */
#include "engine/core/App.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideWork.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/WorldImpl.h"

namespace engine {
namespace {
App* g_current = nullptr;
// A function-local static is built on first use, so a factory may be installed during static
// initialisation of another source file.
std::function<std::unique_ptr<WindowBackend>()>& windowFactory() {
    static std::function<std::unique_ptr<WindowBackend>()> f;
    return f;
}
constexpr double kHeadlessDt = 1.0 / 60.0;
}  // namespace

// First match wins: the configured folder, XDG_DATA_HOME, HOME, then the temporary folder. With
// HOME=/home/u and appName "demo" the result is /home/u/.local/share/demo. A relative
// XDG_DATA_HOME is passed over.
std::filesystem::path chooseDataDir(const std::filesystem::path& configured, const std::string& appName) {
    namespace fs = std::filesystem;
    fs::path dir = configured;
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg && fs::path(xdg).is_absolute())
            dir = fs::path(xdg) / appName;
        else if (home && *home)
            dir = fs::path(home) / ".local" / "share" / appName;
        else {
            // Empty when even the temporary folder is missing: reported as a data folder that
            // cannot be made, where the throwing overload would end the program.
            std::error_code ec;
            const fs::path tmp = fs::temp_directory_path(ec);
            if (!ec) dir = tmp / appName;
        }
    }
    return dir;
}

// Returns an empty path on failure. `why` is filled only when there was a path to try.
std::filesystem::path prepareDataDir(const std::filesystem::path& dir, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool existed = fs::is_directory(dir, ec);
    // Overwrites what the query above left in ec, so a folder that was merely missing does not
    // count as an error.
    fs::create_directories(dir, ec);
    // The last !ec is read after is_directory has written ec, so a failed query keeps its own
    // error.
    if (!ec && !fs::is_directory(dir, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        if (!dir.empty()) why = ec.message();
        log::error("App: cannot create the data folder " + dir.string() + " (" + ec.message() + ")");
        return {};
    }
    // Only a folder we made is narrowed: a configured folder that exists is the caller's.
    if (!existed) fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    return dir;
}

App::App(Config config) : config_(std::move(config)) {
    if (g_current) log::error("App: a second App was created while one is running; it takes over");
    g_current = this;
    if (config_.log) log::setForced(true);
    targetFps_ = config_.targetFps > 0 ? config_.targetFps : 60;
    Time::reset();
    WorldImpl::get().reset();
    Random::setMasterSeed(config_.seed);
    Resources::setAssetsDir(config_.assetsDir);
    Resources::clearCache();
    Screen::setSize(config_.windowSize);
    Screen::setSafeAreaInsets(config_.safeAreaInsets);
    WallClock::setTimeZone(config_.timeZone);
    if (config_.mode == AppMode::Headless)
        WallClock::useVirtual(config_.wallClockStart);
    else
        WallClock::useReal();
    // Kept apart from dataDir_, so the path can still be reported when the folder proves unusable.
    intendedDataDir_ = chooseDataDir(config_.dataDir, config_.appName);
    dataDir_ = prepareDataDir(intendedDataDir_, dataDirProblem_);
    if (!dataDir_.empty()) {
        dataDirLock_ = DataDirLock(dataDir_);
        // Only InUse gives up the folder. The lock object keeps that state, which lets
        // dataDirInUse() tell this case from a folder that could not be made.
        if (dataDirLock_.state() == DataDirLock::State::InUse) {
            log::error("App: another process is using the data folder " + dataDir_.string());
            dataDir_.clear();
        }
    }
}

// The world goes first, while window, resources and g_current still exist for code that runs as it
// is torn down. The queue is cleared after the reset hooks, so work they post is dropped too.
App::~App() {
    WorldImpl::get().reset();
    runResetHooks();
    clearMainThreadQueue();
    if (window_) window_->close();
    window_.reset();
    Resources::clearCache();
    Time::reset();
    // A later App may have taken over; its pointer must survive this one's end.
    if (g_current == this) g_current = nullptr;
}

// Returns 2 without a window backend, 1 when the window fails to open, otherwise the code left by
// quit() or a failed endFrame.
int App::run(Config config) {
    App app(std::move(config));
    if (app.config_.mode == AppMode::Windowed) {
        if (!windowFactory()) {
            log::error("App: no window backend is installed");
            return 2;
        }
        if (!app.openWindow()) return 1;
    }
    while (!app.quit_) app.step();
    return app.exitCode_;
}

bool App::openWindow() {
    if (window_) return true;
    if (!windowFactory()) {
        std::fprintf(stderr, "window: no window backend is installed\n");
        return false;
    }
    auto w = windowFactory()();
    std::string error;
    if (!w || !w->open(config_, error)) {
        // Printed whatever the log setting: the run ends on it.
        std::fprintf(stderr, "window: %s\n",
                     error.empty() ? "the window could not be opened" : error.c_str());
        if (w) w->close();
        return false;
    }
    // Set only after open() succeeded, so elsewhere a non-null window_ means an open window.
    window_ = std::move(w);
    return true;
}

void App::deliverPause(bool paused) {
    paused_ = paused;
    WorldImpl::get().deliverPause(paused);
    // A copy: a listener added during the delivery hears the next event.
    const auto listeners = pauseListeners_;
    for (const auto& listener : listeners) listener(paused);
}

void runFrame(double unscaledDt, const std::function<void()>& deliverPauses) {
    WorldImpl& world = WorldImpl::get();
    if (Time::frame() == 0) world.applyPending();

    // Begin
    Time::beginFrame(unscaledDt);
    // Pauses arrive after the clock has moved but before queued main-thread work and any Start or
    // Update of this frame.
    if (deliverPauses) deliverPauses();
    drainMainThreadQueue();
    runFrameHooks(Phase::Begin);

    world.runStart();
    runFrameHooks(Phase::Start);
    runFrameHooks(Phase::Physics);
    runFrameHooks(Phase::UiEvents);
    world.runUpdate();
    runFrameHooks(Phase::Update);
    runFrameHooks(Phase::TaskWaits);
    runFrameHooks(Phase::Timers);
    runFrameHooks(Phase::Tweens);
    runFrameHooks(Phase::Navigation);
    // Sits between Update and LateUpdate: an animator request made in Update shows in the same
    // frame, and LateUpdate sees the posed transforms.
    runFrameHooks(Phase::Animation);
    world.runLateUpdate();
    runFrameHooks(Phase::LateUpdate);
    runFrameHooks(Phase::Render);
    world.runEndOfFrame();
    runFrameHooks(Phase::EndOfFrame);
}

void App::step() {
    double dt = kHeadlessDt;
    if (!window_ && config_.mode == AppMode::Headless) settleOutsideWork();
    WindowEvents events;
    if (window_) {
        const double measured = window_->measureFrame();
        // The clamp limits a stall: a measured 0.25 s advances the game by 0.1 s. A positive
        // fixedFrameSeconds is used unclamped.
        dt = config_.fixedFrameSeconds > 0 ? config_.fixedFrameSeconds : std::clamp(measured, 0.0, 0.1);
        events = window_->pollEvents();
    }
    if (events.paused) pendingPauses_.push_back(true);
    if (events.resumed) pendingPauses_.push_back(false);
    if (events.closeRequested) {
        // Pause-time saves happen before the run ends; an app already in the background has had
        // its pause.
        const bool pausedAfterQueue = pendingPauses_.empty() ? paused_ : pendingPauses_.back();
        // The last queued entry decides: {true, false} ends resumed, so a final pause is added;
        // {true} needs none.
        if (!pausedAfterQueue) pendingPauses_.push_back(true);
        // Set before runFrame, yet this frame still runs in full and delivers the pause.
        quit_ = true;
    }
    runFrame(dt, [this] {
        // Taken out before delivery, so a simulatePause() call from a listener waits for the next
        // frame instead of changing the list being walked.
        auto pauses = std::move(pendingPauses_);
        pendingPauses_.clear();
        for (bool p : pauses) deliverPause(p);
    });
    if (window_) {
        std::string error;
        if (!window_->endFrame(targetFps_, error)) {
            std::fprintf(stderr, "window: %s\n",
                         error.empty() ? "the frame could not be shown" : error.c_str());
            quit_ = true;
            exitCode_ = 1;
        }
    }
}

void App::runFrames(int n) {
    for (int i = 0; i < n && !quit_; ++i) step();
}

// The predicate is tested before the first step, so maxFrames 0 can still return true. An empty
// predicate runs the frames and returns false.
bool App::runUntil(const std::function<bool()>& pred, int maxFrames) {
    if (pred && pred()) return true;
    for (int i = 0; i < maxFrames && !quit_; ++i) {
        step();
        if (pred && pred()) return true;
    }
    return false;
}

App* App::current() {
    return g_current;
}

// The current frame finishes; the loops test quit_ between steps. A later call replaces the exit
// code.
void App::quit(int exitCode) {
    if (!g_current) return;
    g_current->quit_ = true;
    g_current->exitCode_ = exitCode;
}

bool App::quitRequested() {
    return g_current && g_current->quit_;
}
int App::exitCode() {
    return g_current ? g_current->exitCode_ : 0;
}

void App::setTargetFrameRate(int fps) {
    if (g_current && fps > 0) g_current->targetFps_ = fps;
}
int App::targetFrameRate() {
    return g_current ? g_current->targetFps_ : 60;
}

void App::addPauseListener(std::function<void(bool)> fn) {
    if (g_current && fn) g_current->pauseListeners_.push_back(std::move(fn));
}

void App::simulatePause(bool paused) {
    if (g_current) g_current->pendingPauses_.push_back(paused);
}

bool App::splashFinished() {
    if (!g_current) return false;
    if (g_current->config_.mode == AppMode::Headless) return Time::frame() >= 1;
    // Unscaled time, so a time scale of 0 cannot hold the splash.
    return Time::unscaledTime() >= g_current->config_.splashSeconds;
}

const std::filesystem::path& App::intendedDataDir() {
    static const std::filesystem::path none;
    return g_current ? g_current->intendedDataDir_ : none;
}

const std::string& App::dataDirProblem() {
    static const std::string none;
    return g_current ? g_current->dataDirProblem_ : none;
}

bool App::dataDirInUse() {
    return g_current && g_current->dataDirLock_.state() == DataDirLock::State::InUse;
}

// Empty without an App, when the folder could not be made, or when another process holds it; check
// before building paths on it.
const std::filesystem::path& App::dataDir() {
    static const std::filesystem::path none;
    return g_current ? g_current->dataDir_ : none;
}

const std::filesystem::path& App::assetsDir() {
    return Resources::assetsDir();
}

bool App::headless() {
    return !g_current || g_current->config_.mode == AppMode::Headless;
}

const App::Config& App::config() {
    static const Config defaults;
    return g_current ? g_current->config_ : defaults;
}

// Install before run() or openWindow(), which calls the factory for each new window.
void App::setWindowBackendFactory(std::function<std::unique_ptr<WindowBackend>()> factory) {
    windowFactory() = std::move(factory);
}

}  // namespace engine
