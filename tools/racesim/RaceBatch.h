#pragma once
// racesim --races: races one after another in one process, as a player plays them: the game's own
// start-up in the "Loading" scene on a temporary data folder (the policy already agreed, the
// master tables of the source served from memory at the content root, the ad SDK started by the
// start-up), then the "InGame" scene, its home, clear and game-over panels and popups answered
// through the UI by the shared AutoPlayer, the race driven by the fair player. A loss replays
// its stage, as the game does.
//
//   RaceBatch batch(options, races, out);
//   int code = batch.Run();   // 0 every race decided, 2 any capped, 1 the set-up failed
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "tools/racesim/RaceSim.h"

namespace tools::racesim {

// The resident-size windows of the summary: the largest VmRSS after a race over races 21-120
// and over the last 100 (the first 20 warm the caches up). With fewer races the windows hold
// what there is.
struct RssWindows {
    double firstMb = 0;
    double lastMb = 0;
};
RssWindows RssOf(const std::vector<double>& perRaceMb);

struct BatchSummary {
    int races = 0;
    int wins = 0;
    int order3plus = 0;
    int wins3plus = 0;
    double maxSeconds = 0;
    int capped = 0;
    int over120 = 0;
    double maxStillSeconds = 0;
    std::set<std::string> kindsMet;
    std::vector<double> rssMb;

    void Add(int order, const RaceResult& r, bool capped);
    std::string Line() const;
};

class RaceBatch {
public:
    // Game seconds a race may be Playing before it is counted capped and ended as lost (the
    // options' frames, at 60 a second, when they say less).
    static constexpr double kCapSeconds = 600.0;
    // Game seconds the screens may take between two races (start-up, panels, ads) before the
    // batch gives up: something is waiting that the player does not answer.
    static constexpr double kBetweenRacesSeconds = 300.0;

    RaceBatch(RaceOptions options, int races, std::ostream& out);
    ~RaceBatch();
    RaceBatch(const RaceBatch&) = delete;
    RaceBatch& operator=(const RaceBatch&) = delete;

    int Run();
    const std::string& Error() const { return error_; }
    const BatchSummary& Summary() const { return summary_; }

private:
    struct Race;
    bool SetUp();
    bool StoreAgreement();
    bool Failed(std::string why);
    double CapSeconds() const;

    RaceOptions options_;
    int races_;
    std::ostream& out_;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::App> app_;
    std::string error_;
    BatchSummary summary_;
    engine::HookId playerHook_ = 0;
};

// The resident size of this process now, in MiB (VmRSS); 0 where it cannot be read.
double ResidentMb();

}  // namespace tools::racesim
