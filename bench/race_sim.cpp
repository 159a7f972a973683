// Race simulation speed and stage build time, as a timed tool run of the release build. Prints:
//
//   race_sim_x_realtime=<median>   stage 1, seed 1, the built-in player: game seconds raced per
//                                  wall second, from the first Playing frame to the result
//                                  (target: at least 200)
//   stage_build_ms=<median>        the stage with the most content rows (ties: the longest
//                                  course): runners, course, navigation mesh and first blocks
//                                  (target: at most 100)
//   race_idle_rss_growth_pct=<x>   racesim's peak resident size racing stage 1 with the player
//                                  idle for 288,000 frames, over that of 7,200 frames, less 1, in
//                                  percent: what a long race holds on to (target: at most 5)
//
// The first two are the median of 5 runs; the last is one run of each length, each in a racesim
// process of its own (its peak resident size from wait4).
//
//   --samples N   runs of each kind (default 5)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/data/model/DBModel.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/StageManager.h"
#include "tools/racesim/RaceSim.h"

namespace {

namespace fs = std::filesystem;
using tools::racesim::RaceOptions;
using tools::racesim::RaceSession;

RaceOptions Options(int stage) {
    RaceOptions o;
    o.stageId = stage;
    o.seed = 1;
    o.source = fs::path(VOLTKIN_SOURCE_DIR) / "assets/master";
    return o;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Game seconds per wall second of one race; 0 when it did not end in a result.
double RaceSpeed() {
    RaceSession s(Options(1), nullptr);
    if (!s.Build()) return 0.0;
    s.Start();
    const auto t0 = std::chrono::steady_clock::now();
    while (!s.Trace().Decided() && s.Step()) {
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return s.Trace().Decided() && wall > 0 ? s.Trace().Seconds() / wall : 0.0;
}

// The course length of a built stage (the goal field's far end).
double CourseLength(int stage) {
    RaceSession s(Options(stage), nullptr);
    if (!s.Build()) return 0.0;
    const auto& fields = StageManager::I()->FieldList;
    return fields.empty() ? 0.0 : fields.back()->transform().position().z + fields.back()->Depth;
}

int BiggestStage() {
    std::map<int, int> rows;
    {
        RaceSession probe(Options(1), nullptr);
        if (!probe.Build()) return 1;
        for (const auto& r : Singleton<DBModel>::I().Game.StageContent.Values()) ++rows[r.StageId];
    }
    int most = 0;
    for (const auto& [id, n] : rows) most = std::max(most, n);
    int best = 0;
    double length = -1.0;
    for (const auto& [id, n] : rows) {
        if (n != most) continue;
        const double l = CourseLength(id);
        if (l > length) best = id, length = l;
    }
    return best;
}

// The peak resident size in KiB of racesim racing stage 1 for `frames` with the player idle; 0
// when it cannot run or does not end as a capped race.
long IdleRacePeakKiB(const fs::path& script, int64_t frames) {
    const std::string racesim = std::string(VOLTKIN_BINARY_DIR) + "/tools/racesim";
    std::vector<std::string> args{racesim,
                                  "--stage",
                                  "1",
                                  "--input",
                                  script.string(),
                                  "--frames",
                                  std::to_string(frames),
                                  "--source",
                                  (fs::path(VOLTKIN_SOURCE_DIR) / "assets/master").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, racesim.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return 0;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return 0;
    // Exit 2: capped before a result, as an idle race of stage 1 is.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 2) return 0;
    return usage.ru_maxrss;
}

std::optional<double> IdleRssGrowthPct() {
    bench::TempFolder tmp("bench-race-rss");
    const fs::path script = tmp.path / "idle.txt";
    std::FILE* f = std::fopen(script.c_str(), "w");
    if (!f) return std::nullopt;
    std::fputs("# the player never steers\n", f);
    std::fclose(f);
    const long shortRace = IdleRacePeakKiB(script, 7200);
    const long longRace = IdleRacePeakKiB(script, 288000);
    if (shortRace <= 0 || longRace <= 0) return std::nullopt;
    return (static_cast<double>(longRace) / static_cast<double>(shortRace) - 1.0) * 100.0;
}

}  // namespace

int main(int argc, char** argv) {
    int samples = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--samples")
            std::from_chars(argv[i + 1], argv[i + 1] + std::char_traits<char>::length(argv[i + 1]), samples);
    engine::log::setEnabled(false);

    std::vector<double> speeds;
    for (int i = 0; i < samples; ++i) speeds.push_back(RaceSpeed());

    const int stage = BiggestStage();
    std::vector<double> builds;
    for (int i = 0; i < samples; ++i) {
        RaceSession s(Options(stage), nullptr);
        if (!s.Build()) {
            std::fprintf(stderr, "bench_race_sim: %s\n", s.Error().c_str());
            return 1;
        }
        builds.push_back(s.SetUpSeconds() * 1000.0);
    }
    std::printf("race_sim_x_realtime=%s\n", engine::text::fixed(Median(speeds), 1).c_str());
    std::printf("stage_build_ms=%s\n", engine::text::fixed(Median(builds), 2).c_str());
    const std::optional<double> growth = IdleRssGrowthPct();
    if (!growth) {
        std::fprintf(stderr, "bench_race_sim: racesim did not race the idle races\n");
        return 1;
    }
    std::printf("race_idle_rss_growth_pct=%s\n", engine::text::fixed(*growth, 2).c_str());
    return 0;
}
