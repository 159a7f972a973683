// Start-up data time, as a timed tool run. Prints exactly two lines:
//
//   cold_data_ms=<median>   a fresh data folder: player tables created and seeded, the version
//                           and game master downloaded from devcdn on 127.0.0.1, stored, cached
//   warm_data_ms=<median>   the same folder again: the version master downloaded, the game
//                           master read from the database
//
// The tables are packed with the built masterpack and served by the built devcdn. Every sample
// runs in a process of its own (this program, started with --sample), so nothing a real start
// would have to do again (the database key derivation, the first connection) is carried over.
// The time runs from the database model's Init to the end of LoadMasterData; frames are
// stepped as fast as the work allows, so no frame pacing is counted.
//
//   --samples N   samples of each kind (default 9)
//   --breakdown   also print each sample's phases to stderr
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LoopbackRuns.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/task/Task.h"
#include "game/base/KeyValueStoreUtility.h"
#include "game/data/api/MasterAPIClient.h"
#include "game/data/api/URL.h"
#include "game/data/model/DBModel.h"
#include "game/data/sql/SQLiteHelper.h"
#include "game/deployment/DeploymentConfig.h"
#include "platform/http/Http.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Namespace-scope objects in a file are initialised in order of definition, so kAssets has to stay
// above kDeployment, which is built from it.
const fs::path kAssets = fs::path(VOLTKIN_SOURCE_DIR) / "assets";
const fs::path kDeployment = kAssets / "config" / "deployment.json";
const fs::path kTools = fs::path(VOLTKIN_BINARY_DIR) / "tools";

// Keeps the fraction of a millisecond; the steady clock does not jump when the system time is set.
double MsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The version decisions of a first start (download the game master) or of a later one with an
// up-to-date stored master (read it back).
struct SamplePolicy : MasterVersionPolicy {
    // Not owned: it points at RunSample's local model and must be set before
    // ReleasedMasterAppVersion runs, which uses it without a null check.
    DBModel* db = nullptr;
    bool cold = true;
    std::string appVersion;
    bool ShouldUpdateGameMaster() override { return cold; }
    int GetGameMasterVersion() override { return 1; }
    void SetGameVersion(int) override {}
    void RefreshAppVersion() override {}
    // An exact match on the app version wins, otherwise the last cached row is taken. With rows
    // 1.0 and 1.1 and an appVersion of 1.2 the result is 1.1; with no rows it is empty.
    std::string ReleasedMasterAppVersion() override {
        const auto& rows = db->Version.ReleasedMaster.Cache;
        for (const auto& r : rows) {
            if (r.AppVersion == appVersion) return r.AppVersion;
        }
        return rows.empty() ? std::string() : rows.back().AppVersion;
    }
};

// One sample in this process; prints its milliseconds. 0 on success.
int RunSample(bool cold, const fs::path& dataDir, const std::string& root, bool breakdown) {
    // An existing folder is no error here, which the warm sample needs because it reuses the
    // folder of the cold one.
    fs::create_directories(dataDir);
    engine::AppConfig config;
    config.assetsDir = kAssets;
    config.dataDir = dataDir;
    engine::App app(config);
    engine::log::setEnabled(false);
    KeyValueStoreUtility::SetPersistentDataPath(dataDir.string());

    // The lookup answers one name, with the server address handed over by --root, and gives
    // nullopt for the others, so it takes nothing from the caller's environment.
    const DeploymentConfig deployment =
        DeploymentConfig::Load(kDeployment, [&](const char* name) -> std::optional<std::string> {
            if (std::string_view(name) == "VOLTKIN_CONTENT_ROOT") return root;
            return std::nullopt;
        });
    // The URL getters below take no arguments, so the roots are configured before they are called.
    URL::Configure(deployment.ContentRoot, deployment.GeoRoot);
    DBModel db;
    auto policy = std::make_shared<SamplePolicy>();
    policy->db = &db;
    policy->cold = cold;
    policy->appVersion = deployment.AppVersion;
    db.SetVersionPolicy(policy);
    db.SetMasterUrls({URL::VERSION_MASTER_URL(), URL::GAME_MASTER_URL(), URL::AB_TEST_URL()});
    db.SetMasterFetcher(MasterAPIClient::Fetcher(deployment.MasterMask));

    double initMs = 0;
    bool ok = false;
    // The clock starts after the app, the configuration and the model are set up, so none of that
    // counts.
    const Clock::time_point t0 = Clock::now();
    // The coroutine reaches its captures through this closure object, so the closure must live
    // until the task ends. Calling an unnamed lambda in place would leave the references dangling
    // after the first suspension.
    auto run = [&]() -> engine::Task<void> {
        engine::Task<void> init = db.Init();
        co_await init;
        initMs = MsSince(t0);
        engine::Task<bool> load = db.LoadMasterData("prd", [] {});
        ok = co_await load;
    };
    const engine::TaskHandle h = engine::task::start(run());
    int frames = 0;
    // The tasks move on as frames are stepped. The frame limit keeps a load that never finishes
    // from hanging the run; ok is then still false and the sample fails below.
    while (h.running() && frames < 100000) {
        app.step();
        platform::http::waitForActivity(1);
        ++frames;
    }
    const double ms = MsSince(t0);
    // A true result alone is not enough: the stage table must have rows and the player row must
    // exist, so a load that left them empty is not reported as a time.
    if (!ok || db.Game.Stage.Values().empty() || db.Player.PlayerInfo.Value() == nullptr) {
        std::fprintf(stderr, "startup_data: the %s sample did not load the master data\n",
                     cold ? "cold" : "warm");
        return 1;
    }
    // The parent process parses this number from standard output, so the breakdown below goes to
    // stderr instead.
    std::printf("%s\n", engine::text::fixed(ms, 3).c_str());
    if (breakdown) {
        // The masters phase is the rest after Init: a total of 120.0 ms with an Init of 80.0 ms
        // prints 40.0 ms.
        const std::string line = std::string("  ") + (cold ? "cold" : "warm") + ": total " +
                                 engine::text::fixed(ms, 1) + " ms, Init " + engine::text::fixed(initMs, 1) +
                                 " ms, masters " + engine::text::fixed(ms - initMs, 1) + " ms, " +
                                 std::to_string(frames) + " frames, " +
                                 std::to_string(SQLiteHelper::I().KeyDerivations()) + " key derivations\n";
        std::fputs(line.c_str(), stderr);
    }
    return 0;
}

int RunBenchmark(int samples, bool breakdown) {
    std::error_code tmpError;
    std::string tpl = (fs::temp_directory_path(tmpError) / "voltkin-bench-data-XXXXXX").string();
    if (tmpError || !mkdtemp(tpl.data())) {
        std::fprintf(stderr, "startup_data: cannot make a temporary folder %s\n", tpl.c_str());
        return 1;
    }
    const fs::path tmp = tpl;
    const std::string self = fs::read_symlink("/proc/self/exe").string();

    int rc = 1;
    [&] {
        const bench::LoopbackCdn cdn(kTools, kAssets, tmp, "prd", "startup_data");
        if (cdn.Root().empty()) return;
        const std::string& root = cdn.Root();

        std::vector<double> cold, warm;
        for (int i = 0; i < samples; ++i) {
            const std::string dir = (tmp / ("data-" + std::to_string(i))).string();
            for (const char* kind : {"cold", "warm"}) {
                std::vector<std::string> args{self, "--sample", kind, "--data", dir, "--root", root};
                if (breakdown) args.push_back("--breakdown");
                const std::optional<std::string> out = bench::Capture(args);
                if (!out) {
                    std::fprintf(stderr, "startup_data: a %s sample failed\n", kind);
                    return;
                }
                double ms = 0;
                const auto [end, ec] = std::from_chars(out->data(), out->data() + out->size(), ms);
                (void)end;
                if (ec != std::errc()) {
                    std::fprintf(stderr, "startup_data: a %s sample printed no time\n", kind);
                    return;
                }
                (std::string_view(kind) == "cold" ? cold : warm).push_back(ms);
            }
        }
        const std::string lines = "cold_data_ms=" + engine::text::fixed(bench::Median(cold), 1) +
                                  "\nwarm_data_ms=" + engine::text::fixed(bench::Median(warm), 1) + "\n";
        std::fputs(lines.c_str(), stdout);
        rc = 0;
    }();
    std::error_code ec;
    fs::remove_all(tmp, ec);
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    auto value = [&](std::string_view flag) -> std::optional<std::string> {
        // A flag in last place has no value and counts as absent, so a trailing --samples keeps
        // the default of 9.
        for (size_t i = 0; i + 1 < args.size(); ++i) {
            if (args[i] == flag) return std::string(args[i + 1]);
        }
        return std::nullopt;
    };
    const bool breakdown = std::find(args.begin(), args.end(), "--breakdown") != args.end();
    if (const std::optional<std::string> kind = value("--sample")) {
        const std::optional<std::string> data = value("--data");
        const std::optional<std::string> root = value("--root");
        if (!data || !root || (*kind != "cold" && *kind != "warm")) return 2;
        return RunSample(*kind == "cold", *data, *root, breakdown);
    }
    int samples = 9;
    if (const std::optional<std::string> n = value("--samples")) {
        const auto [end, ec] = std::from_chars(n->data(), n->data() + n->size(), samples);
        // The whole text must be a number of at least 1: "5x", "0" and a value too large for int
        // all exit with 2.
        if (ec != std::errc() || end != n->data() + n->size() || samples < 1) return 2;
    }
    return RunBenchmark(samples, breakdown);
}
