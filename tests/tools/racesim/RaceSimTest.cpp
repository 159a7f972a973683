// racesim: the race of a stage from the master tables, its trace and its exit codes; the same
// stage, seed and input give the same trace byte for byte; every shipped stage ends in Win or
// Lose with the built-in player.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "support/TempDir.h"
#include "tools/player/InputFile.h"
#include "tools/racesim/RaceSim.h"
#include "tools/racesim/RunCommandLine.h"

namespace {

namespace fs = std::filesystem;
using tools::racesim::RaceOptions;
using tools::racesim::RaceResult;

// Races are run in-process through `RunRace` or through the command-line entry point, and are
// judged by their exit code, error text and trace. Most tests start from the default options built
// here, change a field or two, and pass them to `TraceOf`, which returns the trace as text and can
// hand back the result as well. Tests that need bad tables or scripts write them to a temporary
// folder first. Game time advances 60 frames to the second, which is what ties the frame caps to
// the expected seconds.
RaceOptions Options(int stage, uint64_t seed) {
    RaceOptions o;
    o.stageId = stage;
    o.seed = seed;
    o.source = fs::path(VOLTKIN_SOURCE_DIR) / "assets/master";
    return o;
}

// Logging is switched off for the whole process and is not switched back on. The result is copied
// out only when the caller passes a pointer.
std::string TraceOf(const RaceOptions& o, RaceResult* result = nullptr) {
    engine::log::setEnabled(false);
    std::ostringstream trace;
    RaceResult r = tools::racesim::RunRace(o, &trace);
    if (result) *result = r;
    return trace.str();
}

// Trailing newlines are skipped first, then the text after the newline before them is taken. For
// "a\nb\n", `end` is 2 and `start` is 1, which gives "b". Empty text gives an empty string: `end`
// is `npos`, and the length `npos` + 1 wraps to 0.
std::string LastLine(const std::string& text) {
    const auto end = text.find_last_not_of('\n');
    const auto start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST(RaceSim, TheSameStageSeedAndInputGiveTheSameTraceTwice) {
    // `mkdtemp` replaces the six X characters in place, so the string must be writable and holds
    // the real folder name afterwards.
    std::string tpl = (fs::temp_directory_path() / "racesim-input-XXXXXX").string();
    ASSERT_NE(mkdtemp(tpl.data()), nullptr);
    const fs::path input = fs::path(tpl) / "input.txt";
    std::ofstream(input)
        << "# forward, then to the right\n1 joystick 0 1\n240 joystick 0.7 0.7\n300 joystick 0 1\n";
    RaceOptions o = Options(3, 7);
    o.inputFile = input.string();
    // 900 frames are 15 game seconds, well past the last scripted event at frame 300.
    o.frames = 900;
    const std::string first = TraceOf(o);
    const std::string second = TraceOf(o);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("{\"frame\":0,\"race\":\"Playing\"}"), std::string::npos);
    EXPECT_NE(first.find("\"blocks\":"), std::string::npos);

    // The same check without a script or a frame cap of its own, so the steering decisions of the
    // default player have to repeat too.
    RaceOptions built = Options(3, 7);
    EXPECT_EQ(TraceOf(built), TraceOf(built));
    fs::remove_all(tpl);
}

// Once a game second each runner's position, so a runner that stands still shows in any trace:
// here the player, who never steers, stays where it started while the rivals move.
TEST(RaceSim, TheTraceGivesEveryRunnersPositionOnceAGameSecond) {
    testsupport::TempDir tmp("voltkin-racesim");
    RaceOptions o = Options(3, 1);
    // A script holding only a comment is valid and sends no events, so it replaces the default
    // player with one that does nothing.
    o.inputFile = tmp.write("idle.txt", "# nothing\n").string();
    o.frames = 600;
    std::istringstream lines(TraceOf(o));
    std::map<int, std::vector<std::pair<int64_t, nlohmann::json>>> samples;
    for (std::string line; std::getline(lines, line);) {
        // The trace also has lines that are not JSON, such as the closing `outcome=` line, and
        // `parse` would throw on them.
        if (line.empty() || line[0] != '{') continue;
        const auto j = nlohmann::json::parse(line);
        // Only the position samples are kept, grouped by runner as pairs of frame and coordinates.
        // Testing with `contains` comes first because reading an absent key from a const object is
        // undefined.
        if (j.contains("pos"))
            samples[j["runner"].get<int>()].push_back({j["frame"].get<int64_t>(), j["pos"]});
    }
    ASSERT_EQ(samples.size(), 4u);
    for (const auto& [runner, seen] : samples) {
        // 600 frames at one sample every 60 give ten per runner.
        ASSERT_EQ(seen.size(), 10u) << "runner " << runner;
        for (size_t i = 0; i < seen.size(); ++i) {
            // Samples fall at the end of each second: index 0 is frame 60 and index 9 is frame
            // 600, with none at frame 0.
            EXPECT_EQ(seen[i].first, 60 * static_cast<int64_t>(i + 1)) << "runner " << runner;
            ASSERT_EQ(seen[i].second.size(), 3u);
        }
        // The distance runs from the first sample to the last and uses components 0 and 2 only, so
        // a change in height does not count as moving.
        const double moved =
            std::hypot(seen.back().second[0].get<double>() - seen.front().second[0].get<double>(),
                       seen.back().second[2].get<double>() - seen.front().second[2].get<double>());
        // Runner 0 is the player. Its distance is compared exactly with zero, so even a small
        // drift fails the test.
        if (runner == 0)
            EXPECT_EQ(moved, 0.0);
        else
            EXPECT_GT(moved, 1.0) << "runner " << runner;
    }
}

TEST(RaceSim, ExitCodesTellABuiltRaceACapAndAStageThatCannotBeBuilt) {
    RaceResult r;
    // No stage has this id, and the error must repeat it so the user can tell which stage was
    // asked for.
    RaceOptions missing = Options(999, 1);
    TraceOf(missing, &r);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.error.find("999"), std::string::npos);

    RaceOptions capped = Options(1, 1);
    // Reaching the cap is exit code 2, apart from the 1 of a race that could not be set up. 30
    // frames at 60 a second give the 0.500 below.
    capped.frames = 30;
    const std::string trace = TraceOf(capped, &r);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.outcome, "None");
    EXPECT_EQ(LastLine(trace), "outcome=None winner=- seconds=0.500");  // the game seconds played

    RaceOptions badSource = Options(1, 1);
    badSource.source = "/nonexistent/master";
    TraceOf(badSource, &r);
    EXPECT_EQ(r.exitCode, 1);

    const char* tmpdir = std::getenv("TMPDIR");
    // The value is copied because `setenv` may invalidate the pointer from `getenv`. The optional
    // keeps an unset variable apart from one set to an empty string, so it can be put back
    // exactly.
    const std::optional<std::string> saved = tmpdir ? std::optional<std::string>(tmpdir) : std::nullopt;
    ::setenv("TMPDIR", "/nonexistent/tmp", 1);
    TraceOf(Options(1, 1), &r);
    // The variable is restored before the checks, so later tests in this process get a usable
    // temporary folder even when a check fails.
    saved ? ::setenv("TMPDIR", saved->c_str(), 1) : ::unsetenv("TMPDIR");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.error.find("TMPDIR"), std::string::npos) << r.error;
}

// A stage whose race could never be decided is refused at set-up in one line, not raced to the
// cap: only the goal field, or no lane for the player.
TEST(RaceSim, AStageThatCannotBeDecidedIsRefusedAtSetUp) {
    testsupport::TempDir tmp("voltkin-racesim");
    const fs::path master = tmp / "master";
    fs::copy(fs::path(VOLTKIN_SOURCE_DIR) / "assets/master", master, fs::copy_options::recursive);
    // The table is parsed in full before the output stream truncates the same file. Unlike a parse
    // with exceptions off, malformed JSON throws here and fails the test.
    auto edit = [&](const char* table, const std::function<void(nlohmann::json&)>& change) {
        std::ifstream in(master / table);
        nlohmann::json t = nlohmann::json::parse(in);
        change(t);
        std::ofstream(master / table) << t.dump(1);
    };
    // Column 1 is the stage id. Every row of stage 2 is dropped and the two heading rows stay.
    edit("stage_content.json", [](nlohmann::json& t) {
        nlohmann::json kept = nlohmann::json::array({t[0], t[1]});
        for (size_t i = 2; i < t.size(); ++i)
            if (t[i][1] != 2) kept.push_back(t[i]);
        t = kept;
    });
    // Data starts at index 2, so stage 3 is at index 4. Both faults sit in one copy of the tables,
    // and each case below must still be told only about its own stage.
    edit("stage.json", [](nlohmann::json& t) { t[4][2] = "1,2,3"; });  // stage 3
    struct Case {
        int stage;
        const char* says;
    };
    for (const Case& c : {Case{2, "it has no content row, only the goal field"},
                          Case{3, "its runner list \"1,2,3\" has no lane for the player (0)"}}) {
        RaceOptions o = Options(c.stage, 1);
        o.source = master;
        RaceResult r;
        TraceOf(o, &r);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.frames, 0) << "not raced";
        // The whole message is compared, so any extra text or a complaint about the other damaged
        // stage would fail.
        EXPECT_EQ(r.error, "the race of stage " + std::to_string(c.stage) + " cannot be decided: " + c.says);
    }
}

// The command line refuses, in one line, what would destroy a file, lose a trace or end in a
// meaningless race; a capped race still reports the seconds it ran.
TEST(RaceSimCommandLine, BadFilesAndOptionsAreOneLineAndAnExitStatus) {
    engine::log::setEnabled(false);
    testsupport::TempDir tmp("voltkin-racesim");
    const std::string script = tmp.write("in.txt", "1 joystick 0 1\n").string();
    const std::string nan = tmp.write("nan.txt", "5 joystick nan 1\n").string();
    const std::string inf = tmp.write("inf.txt", "5 move 10 inf\n").string();
    const std::string late = tmp.write("late.txt", "61 joystick 0 1\n").string();
    // One byte over the limit. The content is a single comment line, which leaves the size as the
    // thing to refuse.
    const std::string big =
        tmp.write("big.txt", std::string(tools::player::kMaxInputBytes + 1, '#')).string();
    const std::string source = (fs::path(VOLTKIN_SOURCE_DIR) / "assets/master").string();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exit;
        const char* says;  // on the error stream
    };
    // Exit 2 stands for options that are wrong in themselves or together, and exit 1 for a file
    // that cannot be used. `/dev/full` is a Linux device that opens normally and fails on writing
    // as a full disk does.
    const Case cases[] = {
        {"input and trace the same file", {"--input", script, "--trace", script}, 2, "name the same file"},
        {"the trace to a full disk", {"--trace", "/dev/full"}, 1, "could not be written in full"},
        {"input a folder", {"--input", tmp.path.string()}, 1, "is a folder"},
        {"an unknown environment", {"--env", "prod"}, 2, "not a master-data environment"},
        {"an input over 64 MiB", {"--input", big}, 1, "64 MiB"},
        {"a frame past the cap",
         {"--input", late},
         1,
         "late.txt:1: frame 61 is past the race's last frame 60"},
        {"a NaN coordinate", {"--input", nan}, 1, "nan.txt:1: joystick needs two finite numbers"},
        {"an infinite coordinate", {"--input", inf}, 1, "inf.txt:1: move needs two finite numbers"},
        {"an unknown player", {"--player", "bot"}, 2, "--player needs builtin or fair, not bot"},
        {"a player and a script", {"--player", "fair", "--input", script}, 2, "give one"},
        {"a stage and a batch", {"--races", "3"}, 2, "--stage and --races are exclusive"},
    };
    for (const Case& c : cases) {
        // The case's arguments are added to a valid command line for stage 1 capped at 60 frames.
        // The late script at frame 61 and the clash between `--stage` and `--races` both depend on
        // these.
        std::vector<std::string> args{"racesim", "--stage", "1", "--frames", "60", "--source", source};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::ostringstream out, err;
        EXPECT_EQ(tools::racesim::RunCommandLine(args, out, err), c.exit) << c.what;
        const std::string said = err.str();
        EXPECT_NE(said.find(c.says), std::string::npos) << c.what << ": " << said;
        // One line; a bad option adds the pointer to --help.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.exit == 2 ? 2 : 1) << c.what << ": " << said;
    }
    // The first case named this script as the trace too. Opening the trace before comparing the
    // paths would have emptied it.
    std::ifstream kept(script);
    std::string line;
    std::getline(kept, line);
    EXPECT_EQ(line, "1 joystick 0 1") << "the script survives";

    std::ostringstream out, err;
    EXPECT_EQ(tools::racesim::RunCommandLine(
                  {"racesim", "--stage", "1", "--frames", "120", "--source", source}, out, err),
              2);
    // Without `--trace`, standard output carries the outcome line and nothing else. 120 frames
    // make the 2.000 seconds.
    EXPECT_EQ(out.str(), "outcome=None winner=- seconds=2.000\n");
}

// Every shipped stage, with the built-in player, for seeds 1 to 5: a result within 120 s. One case
// a race, so the races spread over the test jobs.
class EveryStage : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(EveryStage, EndsInWinOrLose) {
    const auto [stage, seed] = GetParam();
    RaceResult r;
    const std::string trace = TraceOf(Options(stage, static_cast<uint64_t>(seed)), &r);
    // Code 0 rules out both a failed set-up and a race stopped at the cap. The last trace line is
    // printed on failure because it shows how far the race got.
    EXPECT_EQ(r.exitCode, 0) << LastLine(trace);
    EXPECT_TRUE(r.outcome == "Win" || r.outcome == "Lose");
    EXPECT_EQ(LastLine(trace).rfind("outcome=" + r.outcome, 0), 0u);
}

// `Range` leaves out its end, so these are stages 1 to 12 with seeds 1 to 5, 60 races in all.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryStage,
                         ::testing::Combine(::testing::Range(1, 13), ::testing::Range(1, 6)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             // Names such as `stage3_seed2` let one race be picked with a filter.
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique.
                             return "stage" + std::to_string(std::get<0>(info.param)) + "_seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
