// racesim --races: races in a row through the game's own start-up and screens, the summary's
// resident-size windows, and the same lines for the same seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempDir.h"
#include "tools/racesim/FairPlayer.h"
#include "tools/racesim/RaceBatch.h"
#include "tools/racesim/RunCommandLine.h"

namespace {

namespace fs = std::filesystem;
using tools::racesim::RssOf;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(RaceBatchRss, TheWindowsSkipTheWarmUpAndTakeTheLargestOfEach) {
    struct Case {
        const char* what;
        std::vector<double> mb;
        double first, last;
    };
    std::vector<double> grows;  // 1..300: a leak of one a race
    for (int i = 1; i <= 300; ++i) grows.push_back(i);
    std::vector<double> warm(30, 50.0);  // a start-up spike before race 21 is not counted
    warm[3] = 90.0;
    const Case cases[] = {
        {"no races", {}, 0, 0},
        {"fewer than the warm-up: all of them", {5, 7, 6}, 7, 7},
        {"a leak shows as a gap", grows, 120, 300},
        {"the warm-up left out", warm, 50, 90},
    };
    for (const Case& c : cases) {
        const auto w = RssOf(c.mb);
        EXPECT_DOUBLE_EQ(w.firstMb, c.first) << c.what;
        EXPECT_DOUBLE_EQ(w.lastMb, c.last) << c.what;
    }
}

// Three races from an empty data folder: the first three stage orders in turn, each won or lost
// with a result, the summary after them, and the same lines for the same seed.
TEST(RaceBatch, RacesTheFirstStagesInTurnAndPrintsTheSameLinesTwice) {
    engine::log::setEnabled(false);
    const std::string source = (fs::path(VOLTKIN_SOURCE_DIR) / "assets/master").string();
    auto run = [&](std::string& out) {
        std::ostringstream o, e;
        const int code = tools::racesim::RunCommandLine(
            {"racesim", "--races", "3", "--seed", "4", "--source", source}, o, e);
        out = o.str();
        EXPECT_EQ(e.str(), "");
        return code;
    };
    std::string first, second;
    ASSERT_EQ(run(first), 0) << first;
    const auto lines = Lines(first);
    ASSERT_EQ(lines.size(), 5u) << first;
    EXPECT_EQ(lines[0], tools::racesim::FairPlayer::Policy());
    for (int i = 1; i <= 3; ++i) {
        const std::string order = std::to_string(i);
        // The teaching stages keep the rivals out of the goal: the player wins them.
        EXPECT_TRUE(std::regex_search(lines[i], std::regex("^race=" + order + " stage=" + order + " order=" +
                                                           order + " winner=(0|[1-3]) seconds=[0-9.]+ ")))
            << lines[i];
        EXPECT_EQ(lines[i].find("seconds=0.000"), std::string::npos)
            << "a race that was played: " << lines[i];
    }
    EXPECT_NE(lines[1].find(" winner=0 "), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(" winner=0 "), std::string::npos) << lines[2];
    EXPECT_TRUE(std::regex_match(
        lines[4],
        std::regex("races=3 wins=[0-3] win_rate=[01]\\.[0-9]{3} win_rate_order3plus=[01]\\.[0-9]{3} "
                   "max_seconds=[0-9.]+ capped=0 over_120=0 max_still_seconds=[0-9.]+ kinds_missing=\\S* "
                   "rss_first_mb=[0-9.]+ rss_last_mb=[0-9.]+")))
        << lines[4];
    ASSERT_EQ(run(second), 0);
    // The resident sizes differ between two runs in one process; the races may not.
    auto races = [](const std::string& text) {
        auto l = Lines(text);
        l.pop_back();
        return l;
    };
    EXPECT_EQ(races(second), races(first));
}

// A race still running at the cap is ended so the batch goes on, and counted: exit 2.
TEST(RaceBatch, ARaceAtTheCapIsCountedAndTheBatchGoesOn) {
    engine::log::setEnabled(false);
    const std::string source = (fs::path(VOLTKIN_SOURCE_DIR) / "assets/master").string();
    std::ostringstream out, err;
    ASSERT_EQ(tools::racesim::RunCommandLine(
                  {"racesim", "--races", "2", "--frames", "120", "--source", source}, out, err),
              2)
        << err.str();
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 4u) << out.str();
    // The loss replays the stage.
    EXPECT_EQ(lines[1].rfind("race=1 stage=1 order=1 winner=- seconds=2.000 ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("race=2 stage=1 order=1 winner=- seconds=2.000 ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind(
                  "races=2 wins=0 win_rate=0.000 win_rate_order3plus=0.000 max_seconds=2.000 capped=2 ", 0),
              0u)
        << lines[3];
}

// What the batch cannot start without is named, with exit 1 and no race line.
TEST(RaceBatch, ASetUpThatFailsNamesWhatIsMissing) {
    engine::log::setEnabled(false);
    testsupport::TempDir tmp("voltkin-batch");
    const fs::path assets = fs::path(VOLTKIN_SOURCE_DIR) / "assets";
    auto copy = [&](const std::string& name) {
        const fs::path root = tmp.path / name;
        fs::create_directories(root);
        fs::copy(assets / "master", root / "master", fs::copy_options::recursive);
        fs::copy(assets / "config", root / "config", fs::copy_options::recursive);
        fs::create_directory_symlink(assets / "Data", root / "Data");
        return root;
    };
    const fs::path noSettings = copy("no-settings");
    fs::remove_all(noSettings / "config");
    const fs::path noTable = copy("no-table");
    fs::remove(noTable / "master" / "npc.json");
    struct Case {
        const char* what;
        fs::path root;
        const char* says;
    };
    const Case cases[] = {
        {"no deployment settings", noSettings, "deployment.json do not exist"},
        {"a table missing", noTable, "npc"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(tools::racesim::RunCommandLine(
                      {"racesim", "--races", "2", "--source", (c.root / "master").string()}, out, err),
                  1)
            << c.what;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << c.what << ": " << err.str();
        EXPECT_EQ(out.str().find("race="), std::string::npos) << c.what;
    }
}

}  // namespace
