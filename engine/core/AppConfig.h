#pragma once
// How an App run is set up (App::run, tests, the voltkin program).
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace engine {

enum class AppMode { Headless, Windowed };

struct AppConfig {
    AppMode mode = AppMode::Headless;
    uint64_t seed = 1;   // master seed of the random streams
    int targetFps = 60;  // windowed only; headless is always 1/60 s
    std::filesystem::path assetsDir = "assets";
    std::filesystem::path dataDir;     // empty: $XDG_DATA_HOME/<appName> or ~/.local/share/<appName>
    std::filesystem::path simSdkFile;  // scripted SDK outcomes (read by the platform sims)
    IVec2 windowSize{450, 800};
    Insets safeAreaInsets;
    double splashSeconds = 1.0;  // windowed only
    // Windowed: above 0, every frame advances the game by this much whatever the frame took, so
    // pictures of a run come out the same on a loaded machine; 0 takes the measured frame time.
    double fixedFrameSeconds = 0;
    int64_t wallClockStart = 1735689600;  // headless virtual clock, Unix seconds (2025-01-01Z)
    std::string timeZone;                 // TZ for the run; empty keeps the process's TZ
    std::string appName = "voltkin-race";
    std::string windowTitle = "Voltkin Race";
    bool log = false;  // force the log on (the --log flag)
    // The player's user id for runs that must be reproducible (racesim, end-to-end tests);
    // empty: a new profile gets a random one from the OS.
    std::string userId;
};

}  // namespace engine
