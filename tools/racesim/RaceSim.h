#pragma once
// One headless race of racesim: a stage of the master data built through the in-game scene's race
// half, the player driven by an input script or by the built-in DefaultPlayer, the race traced.
//
//   RaceSession s(options, &traceStream);
//   if (!s.Build()) ... s.Error() ...
//   s.Start();
//   while (s.Step()) {}
//   RaceResult r = s.Result();       // exit code 0 Win or Lose, 2 capped
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tools/racesim/RaceMeasure.h"
#include "tools/racesim/RaceTrace.h"

namespace engine {
class App;
}

namespace tools::racesim {

// Who steers the player when no input script does.
enum class PlayerKind { BuiltIn, Fair };

struct RaceOptions {
    int stageId = 0;
    PlayerKind player = PlayerKind::BuiltIn;
    uint64_t seed = 1;
    std::optional<std::string> inputFile;
    // 120 s of game time.
    int64_t frames = 7200;
    std::string userId = "racesim";
    std::filesystem::path source = "assets/master";
    std::string env = "prd";
    // The engine's log, off as the game's start-up has it.
    bool log = false;
    // In a window (measured frame times, so the trace is not reproducible), for looking at; the ad
    // SDK is started as the game's start-up does, and its screens show the race's ads.
    bool windowed = false;
    // Windowed: the game time of every frame (AppConfig::fixedFrameSeconds); 0 measures it.
    double fixedFrameSeconds = 0;
    // Windowed: start the ad SDK. A shown ad waits for a click in the window, so tests that look at
    // the race itself leave it off.
    bool ads = true;
    struct Screenshot {
        int64_t frame = 0;  // the race's own frame, 1 the first step after the start
        std::filesystem::path path;
    };
    // PNGs of these frames (windowed only).
    std::vector<Screenshot> screenshots;
};

struct RaceResult {
    int exitCode = 1;
    std::string outcome = "None";
    int winner = -1;
    double seconds = 0;
    int64_t frames = 0;
    std::string error;
    std::optional<int> blocksAtGoal;
    std::optional<float> bonusRate;
    double maxStillSeconds = 0;
    std::set<std::string> kinds;
};

class RaceSession {
public:
    RaceSession(RaceOptions options, std::ostream* trace);
    ~RaceSession();
    RaceSession(const RaceSession&) = delete;
    RaceSession& operator=(const RaceSession&) = delete;

    // The App, the services over the master data, the scene and the race; false with Error().
    bool Build();
    const std::string& Error() const { return error_; }
    // The race state Playing.
    void Start();
    // One frame; false once the race has published its result or the frame cap is reached.
    bool Step();
    RaceResult Result() const;
    const RaceTrace& Trace() const { return trace_; }
    const RaceMeasure& Measure() const { return measure_; }
    // Wall seconds the race's set-up took (runners, course, navigation mesh, first blocks).
    double SetUpSeconds() const { return setUpSeconds_; }
    engine::App& App() { return *app_; }

private:
    // Frames the window waits for the ad SDK before the race goes on without it.
    static constexpr int kAdStartFrames = 600;
    void StartAds();

    RaceOptions options_;
    std::ostream* traceOut_;
    RaceTrace trace_;
    RaceMeasure measure_;
    std::unique_ptr<engine::App> app_;
    std::filesystem::path dataDir_;
    std::string error_;
    int64_t steps_ = 0;
    double setUpSeconds_ = 0;
};

// Build, start and step to the end; the trace's last line is the outcome line.
RaceResult RunRace(const RaceOptions& options, std::ostream* trace);

}  // namespace tools::racesim
