// The fair player of racesim's batches: its stick keeps a thumb's limits, it never circles a
// target it cannot reach, and it drives its machines with the blocks they take; the race measure
// beside it: the longest stand in Normal, the blocks at the goal and the kinds the player met.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/machine/MachineNeeds.h"
#include "game/race/manager/CharacterManager.h"
#include "support/TempDir.h"
#include "tools/racesim/FairPlayer.h"
#include "tools/racesim/RaceMeasure.h"
#include "tools/racesim/RaceSim.h"

namespace {

namespace fs = std::filesystem;
using tools::racesim::FairPlayer;
using tools::racesim::StillClock;

constexpr float kPi = std::numbers::pi_v<float>;

engine::Vec2 Heading(float degrees) {
    const float r = degrees * kPi / 180.0f;
    return {std::sin(r), std::cos(r)};
}

float Degrees(engine::Vec2 v) {
    return std::atan2(v.x, v.y) * 180.0f / kPi;
}

TEST(FairPlayerStick, TurnsAtMostItsLimitTheShorterWayAndStaysAtFullLength) {
    struct Case {
        const char* what;
        float from;  // degrees, 0 straight on, 90 to the right
        engine::Vec2 wanted;
        float limit;  // degrees
        float to;
    };
    const Case cases[] = {
        {"a quarter turn, limited", 0, {1, 0}, 6, 6},
        {"to the left, limited", 0, {-1, 0}, 6, -6},
        {"within the limit it arrives", 0, Heading(4), 6, 4},
        {"across the back the shorter way", 170, Heading(-170), 6, 176},
        {"an unnormalised wish", 0, {3, 4}, 90, Degrees({3, 4})},
        {"no wish keeps the heading", 30, {0, 0}, 6, 30},
    };
    for (const Case& c : cases) {
        const engine::Vec2 out = FairPlayer::TurnToward(Heading(c.from), c.wanted, c.limit * kPi / 180.0f);
        EXPECT_NEAR(std::hypot(out.x, out.y), 1.0f, 1e-5f) << c.what;
        EXPECT_NEAR(std::remainder(Degrees(out) - c.to, 360.0f), 0.0f, 1e-3f) << c.what;
    }
}

TEST(FairPlayerStick, PointsInsideATurningCircleAreOutOfReach) {
    // At the origin, heading along +z, circles of radius 1 on both sides (centres at x = +-1).
    struct Case {
        engine::Vec3 target;
        bool reachable;
    };
    const Case cases[] = {
        {{0, 0, 5}, true},    {{0, 0, -5}, true},       {{1, 0, 0}, false}, {{-1.5f, 0, 0.2f}, false},
        {{2.1f, 0, 0}, true}, {{0.5f, 0, 0.5f}, false}, {{3, 0, 3}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FairPlayer::Reachable({0, 0, 0}, {0, 1}, 1.0f, c.target), c.reachable)
            << c.target.x << ", " << c.target.z;
}

TEST(StillClockTest, AStandLastsWhileTheRunnerKeepsWithinHalfAUnitAndCounts) {
    struct Step {
        double t;
        engine::Vec3 at;
        bool counting;
        double stand;
    };
    // Shuffling on the spot is standing; a stride, or a pause in counting, starts again.
    const Step steps[] = {
        {0.0, {0, 0, 0}, true, 0},    {1.0, {0.3f, 0, 0}, true, 1.0}, {2.0, {0, 0, 0.4f}, true, 2.0},
        {2.5, {0, 0, 0.6f}, true, 0}, {3.5, {0, 0, 0.7f}, true, 1.0}, {4.0, {0, 0, 0.7f}, false, 0},
        {5.0, {0, 0, 0.7f}, true, 0}, {6.0, {0, 3, 0.7f}, true, 1.0},
    };
    StillClock clock;
    for (const Step& s : steps) EXPECT_DOUBLE_EQ(clock.Update(s.at, s.counting, s.t), s.stand) << "t=" << s.t;
}

tools::racesim::RaceOptions Options(int stage, uint64_t seed) {
    tools::racesim::RaceOptions o;
    o.stageId = stage;
    o.seed = seed;
    o.player = tools::racesim::PlayerKind::Fair;
    o.source = fs::path(VOLTKIN_SOURCE_DIR) / "assets/master";
    return o;
}

bool IsCostlyMachine(CharacterStateType t) {
    return t == CharacterStateType::Drill || t == CharacterStateType::Mowing ||
           t == CharacterStateType::Motorcycle || t == CharacterStateType::CarSlope;
}

// Whole races watched frame by frame: the stick, the decisions and the blocks at each machine.
TEST(FairPlayerRace, KeepsItsLimitsAndBringsEachMachineTheBlocksItTakes) {
    engine::log::setEnabled(false);
    for (const int stage : {3, 8}) {
        tools::racesim::RaceSession session(Options(stage, 1), nullptr);
        ASSERT_TRUE(session.Build()) << session.Error();
        auto player = CharacterManager::I()->GetPlayerPresenter();
        auto fair = engine::World::findFirstActive<FairPlayer>();
        ASSERT_TRUE(player && fair);
        std::vector<std::string> faults;
        auto model = player->Model;
        auto watching = model->CurrentStateType.subscribeSkipCurrent([&](const CharacterStateType& t) {
            if (!IsCostlyMachine(t) || !model->CurrentGimmick) return;
            const int need =
                std::min(game::race::BlocksTaken(*model->CurrentGimmick), model->LimitBlockCount);
            if (model->BlockCount.value() < need)
                faults.push_back(std::string(ToString(t)) + " entered with " +
                                 std::to_string(model->BlockCount.value()) + " of " + std::to_string(need));
        });
        session.Start();
        engine::Vec2 lastStick = engine::Input::joystickOverride();
        engine::Vec2 lastDecision = fair->Decided();
        double decidedAt = -1.0;
        int decisions = 0;
        while (session.Step()) {
            const engine::Vec2 stick = engine::Input::joystickOverride();
            EXPECT_NEAR(std::hypot(stick.x, stick.y), 1.0f, 1e-4f);
            const float turned = std::abs(std::remainder(Degrees(stick) - Degrees(lastStick), 360.0f));
            EXPECT_LE(turned, 360.0 * engine::Time::dt() + 1e-3) << "frame " << engine::Time::frame();
            lastStick = stick;
            if (fair->Decided() != lastDecision) {
                EXPECT_GE(engine::Time::time() - decidedAt, FairPlayer::kDecisionSeconds - 1e-6)
                    << "frame " << engine::Time::frame();
                decidedAt = engine::Time::time();
                lastDecision = fair->Decided();
                ++decisions;
            }
        }
        watching.dispose();
        const auto result = session.Result();
        EXPECT_EQ(result.exitCode, 0) << "stage " << stage;
        EXPECT_TRUE(faults.empty()) << "stage " << stage << ": " << faults.front();
        // It does decide again and again, not once for the race.
        EXPECT_GT(decisions, 20);
    }
}

// An idle player stands in Normal until a rival knocks it over (and holds the rivals back: they
// keep within a field of it); the fair one never stands long, and a win tells its blocks at the
// goal, its bonus and the machines of its lane.
TEST(RaceMeasureRace, TellsTheLongestStandTheGoalAndTheKindsMet) {
    engine::log::setEnabled(false);
    testsupport::TempDir tmp("voltkin-measure");
    auto idle = Options(3, 1);
    idle.inputFile = tmp.write("idle.txt", "# the player never steers\n").string();
    idle.frames = 1800;
    const auto stood = tools::racesim::RunRace(idle, nullptr);
    EXPECT_GT(stood.maxStillSeconds, 5.0);
    EXPECT_FALSE(stood.blocksAtGoal);
    EXPECT_FALSE(stood.bonusRate);
    EXPECT_TRUE(stood.kinds.empty());

    for (uint64_t seed = 1; seed <= 3; ++seed) {
        const auto r = tools::racesim::RunRace(Options(3, seed), nullptr);
        EXPECT_LT(r.maxStillSeconds, 3.0) << "seed " << seed;
        if (r.outcome != "Win") continue;
        ASSERT_TRUE(r.blocksAtGoal && r.bonusRate) << "seed " << seed;
        // The goal machine's cubes: one per 5 blocks, 0.5 apart from 1.
        EXPECT_FLOAT_EQ(*r.bonusRate, std::clamp(1.0f + (*r.blocksAtGoal / 5 - 1) * 0.5f, 1.0f, 5.5f));
        // Stage 3's lane: a ship (or the short cut past it), a car slope, then a drill with a trolley.
        EXPECT_TRUE(r.kinds.count("Ship") || r.kinds.count("ShortCut")) << "seed " << seed;
        for (const char* kind : {"CarSlope", "Drill", "Trolley"})
            EXPECT_TRUE(r.kinds.count(kind)) << kind << ", seed " << seed;
    }
}

}  // namespace
