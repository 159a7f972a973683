// From a start of the game to a race, as a timed tool run. Prints exactly one line:
//
//   start_to_home_ms=<median>   a warm start (a copy of a data folder whose player agreed to the
//                               policy on an earlier launch in JP/13, with the game master stored)
//                               of the voltkin program's own run, headless, against devcdn on
//                               127.0.0.1: from the program's main() to the end of the first frame
//                               in which a tap (ui::tapAt) at the home panel's Start button starts
//                               the race
//
// The tables are packed with the built masterpack and served by the built devcdn. The warm folder
// is made once by a first launch that the built-in player answers; every sample then runs in a
// process of its own (this program, started with --sample) on a fresh copy of it, so nothing of
// an earlier start (the database key derivation, the first connection, the caches) is carried
// over. Headless frames are stepped as fast as the work allows, so no frame pacing is counted.
//
//   --samples N   samples (default 9)
#include <stdlib.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LoopbackRuns.h"
#include "TempFolder.h"
#include "app/Launch.h"
#include "engine/core/App.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "engine/ui/events/UiTestApi.h"
#include "game/race/manager/InGameManager.h"
#include "game/screens/home/HomePanel.h"
#include "game/screens/ingame/InGameView.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "tools/player/UiTargets.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kAssets = fs::path(VOLTKIN_SOURCE_DIR) / "assets";
const fs::path kTools = fs::path(VOLTKIN_BINARY_DIR) / "tools";
const std::string kSampleLine = "start_to_home_sample_ms=";

engine::Ref<HomePanel> WaitingHome() {
    auto view = engine::World::findFirstActive<InGameView>();
    auto home = view ? view->_homePanel : engine::Ref<HomePanel>();
    auto race = InGameManager::I();
    if (!home || !home->gameObject().activeInHierarchy() || home->IsStarted() || !race ||
        race->CurrentInGameState.value() != InGameState::Ready)
        return {};
    return home;
}

bool Racing() {
    auto race = InGameManager::I();
    return race && race->CurrentInGameState.value() == InGameState::Playing;
}

// The voltkin program's run on `data`, served from `root`, headless.
int RunVoltkin(const std::string& data, const std::string& root, bool autoplay) {
    setenv("VOLTKIN_CONTENT_ROOT", root.c_str(), 1);
    setenv("VOLTKIN_GEO_ROOT", root.c_str(), 1);
    app::Options o;
    o.headless = true;
    o.dataDir = data;
    o.autoplay = autoplay;
    o.frames = 60 * 120;  // a start that never reaches the race ends as a failed sample
    return app::runVoltkin(o);
}

// The first launch on `data`: the built-in player accepts the policy; the run ends at the home
// panel.
int Prepare(const std::string& data, const std::string& root) {
    bool agreed = false;
    engine::addFrameHook(engine::Phase::Begin, engine::frameOrder::CommandLineInput, [&] {
        if (!WaitingHome()) return;
        auto player = Service::Player();
        agreed = player && player->IsAgreeServiceTerms();
        engine::App::quit(0);
    });
    if (RunVoltkin(data, root, true) != 0 || !agreed) {
        std::fprintf(stderr, "start_to_home: the first launch did not reach the home panel\n");
        return 1;
    }
    return 0;
}

// One sample in this process; prints its milliseconds. 0 on success.
int RunSample(const Clock::time_point t0, const std::string& data, const std::string& root) {
    std::optional<double> ms;
    engine::addFrameHook(engine::Phase::Begin, engine::frameOrder::CommandLineInput, [&] {
        // The tap of the frame before reached Start through hit testing: the race runs.
        if (Racing()) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            engine::App::quit(0);
            return;
        }
        if (auto home = WaitingHome())
            if (auto centre = tools::player::CentreOnScreen(home->_startBtn->gameObject()))
                engine::ui::tapAt(*centre);
    });
    if (RunVoltkin(data, root, false) != 0 || !ms) {
        std::fprintf(stderr, "start_to_home: a sample did not reach the race\n");
        return 1;
    }
    std::printf("%s%s\n", kSampleLine.c_str(), engine::text::fixed(*ms, 3).c_str());
    return 0;
}

int RunBenchmark(int samples) {
    const bench::TempFolder tmpFolder("voltkin-bench-home");
    const fs::path& tmp = tmpFolder.path;
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const bench::LoopbackCdn cdn(kTools, kAssets, tmp, "prd", "start_to_home");
    if (cdn.Root().empty()) return 1;
    const fs::path warm = tmp / "warm";
    if (!bench::Capture({self, "--prepare", warm.string(), "--root", cdn.Root()})) return 1;
    std::vector<double> ms;
    for (int i = 0; i < samples; ++i) {
        const fs::path copy = tmp / ("data-" + std::to_string(i));
        std::error_code ec;
        fs::copy(warm, copy, fs::copy_options::recursive, ec);
        if (ec) {
            std::fprintf(stderr, "start_to_home: cannot copy the warm data folder: %s\n",
                         ec.message().c_str());
            return 1;
        }
        const std::optional<std::string> out =
            bench::Capture({self, "--sample", copy.string(), "--root", cdn.Root()});
        const size_t at = out ? out->find(kSampleLine) : std::string::npos;
        if (at == std::string::npos) return 1;  // the sample has said why
        double v = 0;
        if (std::from_chars(out->data() + at + kSampleLine.size(), out->data() + out->size(), v).ec !=
            std::errc()) {
            std::fprintf(stderr, "start_to_home: a sample printed no time\n");
            return 1;
        }
        ms.push_back(v);
    }
    std::printf("start_to_home_ms=%s\n", engine::text::fixed(bench::Median(ms), 1).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point t0 = Clock::now();
    std::vector<std::string_view> args(argv + 1, argv + argc);
    auto value = [&](std::string_view flag) -> std::optional<std::string> {
        for (size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == flag) return std::string(args[i + 1]);
        return std::nullopt;
    };
    const std::optional<std::string> root = value("--root");
    if (const std::optional<std::string> data = value("--sample"))
        return root ? RunSample(t0, *data, *root) : 2;
    if (const std::optional<std::string> data = value("--prepare")) return root ? Prepare(*data, *root) : 2;
    int samples = 9;
    if (const std::optional<std::string> n = value("--samples")) {
        const auto [end, ec] = std::from_chars(n->data(), n->data() + n->size(), samples);
        if (ec != std::errc() || end != n->data() + n->size() || samples < 1) return 2;
    }
    return RunBenchmark(samples);
}
