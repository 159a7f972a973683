// Whole headless races of the shipped stages through their lane machines, read from racesim's
// trace: who entered which machine and how it left it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "tools/racesim/RaceSim.h"

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kMachines{"Drill", "Mowing",     "Motorcycle", "Elevator",
                                      "Ship",  "BridgeOnly", "CarSlope"};
const std::set<std::string> kTransfers{"Gondora", "Trolley", "SlopeJump", "Trampoline"};

// Each machine visit of a race: who, which kind, how it ended.
struct Visit {
    int runner;
    std::string kind;
    int64_t frame;
    // "through" (on to the next field or the transfer), the state it left to, or "" (still in it).
    std::string end;
};

struct Race {
    tools::racesim::RaceResult result;
    std::vector<Visit> visits;
};

Race RunStage(int stage, uint64_t seed) {
    tools::racesim::RaceOptions o;
    o.stageId = stage;
    o.seed = seed;
    o.source = fs::path(VOLTKIN_SOURCE_DIR) / "assets/master";
    engine::log::setEnabled(false);
    std::ostringstream trace;
    Race race;
    race.result = tools::racesim::RunRace(o, &trace);
    std::map<int, size_t> open;  // runner -> its visit still open
    std::istringstream lines(trace.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue;
        const auto j = nlohmann::json::parse(line);
        if (!j.contains("runner")) continue;
        const int runner = j["runner"].get<int>();
        auto it = open.find(runner);
        if (j.contains("field") && it != open.end()) {
            race.visits[it->second].end = "through";
            open.erase(it);
        } else if (j.contains("state")) {
            const std::string state = j["state"].get<std::string>();
            if (it != open.end()) {
                race.visits[it->second].end = kTransfers.count(state) ? "through" : state;
                open.erase(it);
            }
            if (kMachines.count(state)) {
                open[runner] = race.visits.size();
                race.visits.push_back({runner, state, j["frame"].get<int64_t>(), ""});
            }
        }
    }
    return race;
}

// The machine kinds of a stage, as racesim's traces name their states.
std::set<std::string> KindsOf(int stage) {
    std::ifstream f(fs::path(VOLTKIN_SOURCE_DIR) / "assets/master/stage_content.json");
    std::ifstream g(fs::path(VOLTKIN_SOURCE_DIR) / "assets/master/gimmick.json");
    const auto content = nlohmann::json::parse(f);
    const auto gimmicks = nlohmann::json::parse(g);
    std::map<int, std::string> names;
    for (size_t i = 2; i < gimmicks.size(); ++i) names[gimmicks[i][0].get<int>()] = gimmicks[i][1];
    std::set<std::string> kinds;
    for (size_t i = 2; i < content.size(); ++i) {
        if (content[i][1].get<int>() != stage) continue;
        std::string name = names[content[i][3].get<int>()];
        if (name.rfind("CarSlope", 0) == 0) name = "CarSlope";
        kinds.insert(name);
    }
    return kinds;
}

class MachineRaces : public ::testing::TestWithParam<int> {};

// The built-in player drives through every machine of the stage; every NPC that enters one leaves
// it: on through it, back to Normal when it ran dry or was turned back (and comes again), or
// warped forward; one still inside when the race ends entered lately. The rivals win some races,
// so the first seed the player wins is the one looked at.
TEST_P(MachineRaces, EveryRunnerThatEntersAMachineDrivesItAndLeaves) {
    const int stage = GetParam();
    Race race;
    for (uint64_t seed = 1; seed <= 8 && race.result.outcome != "Win"; ++seed) race = RunStage(stage, seed);
    ASSERT_EQ(race.result.outcome, "Win") << race.result.error;
    std::set<std::string> player;
    for (const auto& v : race.visits) {
        if (v.runner == 0) {
            if (v.end == "through") player.insert(v.kind);
            continue;
        }
        EXPECT_TRUE(v.end == "through" || v.end == "Normal" || v.end == "Void" ||
                    (v.end.empty() && race.result.frames - v.frame < 30 * 60))
            << "runner " << v.runner << " in " << v.kind << " from frame " << v.frame << ": " << v.end;
    }
    EXPECT_EQ(player, KindsOf(stage));
}

INSTANTIATE_TEST_SUITE_P(Shipped, MachineRaces, ::testing::Range(1, 13),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
