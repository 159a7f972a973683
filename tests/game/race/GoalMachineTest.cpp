// The goal machine: its cube row and labels, the cube and multiplier a block count buys, the
// player's flight to its cube with Win one second after the landing, and the flight's timers
// ending with a forced clear or with the runner.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "engine/core/Time.h"
#include "engine/gfx/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rx/Broker.h"
#include "engine/ui/text/Text.h"
#include "game/base/constants/GlobalEventName.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/goal/NormalGoalGimmick.h"
#include "game/race/goal/RateCube.h"
#include "game/race/goal/SuperGoalLight.h"
#include "game/race/state/BaseState.h"

namespace {

// Plays a real stage at 60 frames a second and measures the goal in frames. ArriveWith drops the
// player at the end of the course with a chosen block count; from there the machine spends the
// blocks, flies to a cube and changes the race state, while the subscription logs each topic with
// its frame. The static helpers read the shared course, runner and services afresh, so BuildStage
// must come before Machine, and the flight tests call StartRace before ArriveWith. Take-off is
// recognised by the first block spent, and landing by the runner's position.
class GoalMachineTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        // Subscribed after the base set-up, so topics published during that set-up are not in the
        // log.
        broker_ = engine::Broker::receive().subscribe([this](const std::string& t) {
            messages_.push_back({t, engine::Time::frame()});
        });
    }
    static NormalGoalGimmick& Machine() {
        auto machine = Course().GoalGimmick.as<NormalGoalGimmick>();
        EXPECT_TRUE(machine);
        return *machine;
    }
    static InGameState Race() { return InGameManager::I()->CurrentInGameState.value(); }
    // Name of the state on animator layer 0, or an empty string without an animator, so that a
    // comparison fails instead of dereferencing null.
    static std::string Pose() {
        auto animator = Runner(0)->getComponent<CharacterAnimator>();
        return animator && animator->Animator ? animator->Animator->currentState(0).name : std::string();
    }
    // The body (and so the animator) changes with the block count.
    static float PanicSpeed() {
        // Looked up at each call for that reason. Without an animator the result is 0, which
        // matches neither the 2 nor the 4 the flight test looks for.
        auto animator = Runner(0)->getComponent<CharacterAnimator>();
        return animator && animator->Animator ? animator->Animator->getFloat("PanicSpeed") : 0.0f;
    }
    // The player, carrying `blocks`, leaves the last field for the goal.
    static void ArriveWith(int blocks) {
        // Level and gimmick are set by hand, so no field has to be crossed. EnterNextField is
        // called on the Normal state itself and decides what follows: GoalNormal while the race is
        // open, or staying in Normal once it is lost.
        auto& player = ModelOf(0);
        player.SetFieldLevel(Course().LastFieldLevel());
        player.CurrentGimmick = player.MyGimmickList.back();
        player.SetBlockCount(blocks);
        player.GetState(CharacterStateType::Normal)->EnterNextField();
    }

    struct Message {
        std::string topic;
        int64_t frame;
    };
    std::vector<Message> messages_;
    // Declared after messages_, so it is destroyed before the vector its callback writes to.
    engine::Disposable broker_;
};

TEST(RateCubeLabel, OneDecimalWithAPointAndHalvesAwayFromZeroInAnyLocale) {
    // A locale with a decimal comma, where the machine has one.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // The old name is copied into a string because a later setlocale call may overwrite the buffer
    // it came from. Where this locale is not installed the call returns null and changes nothing,
    // and the cases run in the current locale.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    struct Case {
        float rate;
        const char* label;
    };
    // The floats nearest 1.15 and 9.95 lie just below the half, yet the labels are 1.2 and 10.0:
    // rounding follows the short decimal value, not the exact binary one. A plain "%.1f" would
    // give 1.1 and 9.9. A negative rate that rounds to zero loses its sign.
    const Case cases[] = {
        {1.0f, "\u00D71.0"},    {1.5f, "\u00D71.5"},         {5.5f, "\u00D75.5"},
        {1.25f, "\u00D71.3"},   {1.15f, "\u00D71.2"},        {1.0f + 0.35f * 7.0f, "\u00D73.5"},
        {9.95f, "\u00D710.0"},  {0.05f, "\u00D70.1"},        {0.04f, "\u00D70.0"},
        {-1.25f, "\u00D7-1.3"}, {-0.04f, "\u00D70.0"},       {123.45f, "\u00D7123.5"},
        {1.24f, "\u00D71.2"},   {12345.0f, "\u00D712345.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(RateCube::RateLabel(c.rate), c.label) << c.rate;
    // The locale belongs to the whole process. The loop uses EXPECT, so a failed case still
    // reaches this line.
    std::setlocale(LC_ALL, before.c_str());
}

TEST_F(GoalMachineTest, TheRowHoldsTenCubesInFiveRepeatingColoursTheTenthHiddenUnderTheSuperGoal) {
    BuildStage(1);
    auto& machine = Machine();
    ASSERT_EQ(machine._rateCubeList.size(), 10u);
    // The cubes' z scale is also their spacing: cube i sits at i * s.
    const float s = machine._rateCubeList[0]->transform().localScale().z;
    EXPECT_GT(s, 0.0f);
    for (int i = 0; i < 10; ++i) {
        auto& cube = *machine._rateCubeList[static_cast<size_t>(i)];
        EXPECT_EQ(cube.transform().localPosition(), engine::Vec3(0.0f, 0.0f, i * s)) << i;
        EXPECT_FLOAT_EQ(cube.Rate, 1.0f + 0.5f * i);
        ASSERT_TRUE(cube._renderer && cube._rateText);
        EXPECT_EQ(
            cube._renderer->sharedMaterial(0),
            engine::Resources::load<engine::Material>("Materials/RateCube/RateCube" + std::to_string(i % 5)));
        EXPECT_EQ(cube._rateText->text(), RateCube::RateLabel(cube.Rate));
        EXPECT_EQ(cube.gameObject().activeSelf(), i != 9) << i;
    }
    EXPECT_EQ(machine._rateCubeList[3]->_rateText->text(), "\u00D72.5");
    // Ten cubes times the consume count of 5. With 49 blocks the flight still ends on cube 9.
    EXPECT_EQ(machine.LastCount, 50);
    // The SuperGoal's near face lines up with the hidden cube's.
    engine::Ref<engine::Transform> top;
    // The SuperGoal is found as the child of the cube root that carries no RateCube.
    for (auto& child : machine._rateCubeRoot->children())
        if (!child->gameObject().getComponent<RateCube>()) top = child;
    ASSERT_TRUE(top);
    // Centre minus half the depth. The hidden cube's centre is at 9s, so both near faces must be
    // at 8.5s.
    const float near = top->localPosition().z - 0.5f * top->localScale().z;
    EXPECT_NEAR(near, 9.0f * s - 0.5f * s, 1e-4f);
    EXPECT_FLOAT_EQ(top->localPosition().y, 0.28f);
}

TEST_F(GoalMachineTest, TheLightSwingsBetweenPlusAndMinusThirtyAndThePropellerIdlesAHalfTurnIn5s) {
    BuildStage(1);
    auto light = Machine()._rateCubeRoot->gameObject().getComponentInChildren<SuperGoalLight>();
    ASSERT_TRUE(light);
    auto& propeller = *Machine()._propellerTransform;
    // Folds the angle into -180 to 180, so that a swing to 330 degrees reads as -30.
    auto z = [](const engine::Transform& t) {
        const float a = t.localEulerAngles().z;
        return a > 180.0f ? a - 360.0f : a;
    };
    Frames(61);  // the light starts in the first frame
    EXPECT_NEAR(z(light->transform()), 30.0f, 0.5f);
    // The tween library's default ease, OutQuad.
    const float t = 61.0f / 300.0f;
    // Five seconds are 300 frames. At frame 61 the eased angle is about 65.8 degrees, where a
    // linear turn would have reached only 36.6, so the tolerance of 2 still tells the two apart.
    EXPECT_NEAR(z(propeller), 180.0f * (1.0f - (1.0f - t) * (1.0f - t)), 2.0f);
    Frames(60);
    EXPECT_NEAR(z(light->transform()), -30.0f, 0.5f);
    Frames(60);
    EXPECT_NEAR(z(light->transform()), 30.0f, 0.5f);  // and back
}

TEST_F(GoalMachineTest, TheBlockCountChoosesTheCubeItsMultiplierAndTheSpeedEffect) {
    BuildStage(1);  // consume count 5, interval 0.5, speed lines from cube 6
    auto& machine = Machine();
    struct Case {
        int blocks;
        int cube;  // 1-based
        bool speed;
    };
    // The cube is blocks / 5 in whole numbers, held between 1 and 10: 4 gives 0 and is raised to
    // 1, 29 gives 5, 30 gives 6, and 500 gives 100 and is cut to 10.
    const Case cases[] = {{0, 1, false}, {4, 1, false}, {9, 1, false},  {10, 2, false}, {29, 5, false},
                          {30, 6, true}, {49, 9, true}, {50, 10, true}, {51, 10, true}, {500, 10, true}};
    for (const auto& c : cases) {
        // The call does more than look up a cube: it also sets the stage's bonus rate and the
        // speed flag, which are read right after it.
        auto dest = machine.GetRateCubeDest(c.blocks);
        const auto& cube = machine._rateCubeList[static_cast<size_t>(c.cube - 1)];
        EXPECT_EQ(dest, cube->transform().ref()) << c.blocks;
        EXPECT_FLOAT_EQ(Service::Stage()->BonusRate, 1.0f + 0.5f * (c.cube - 1)) << c.blocks;
        EXPECT_EQ(machine.speedEffectEnable, c.speed) << c.blocks;
    }
    // The speed lines show on every flight from count 0 and on none from 11.
    machine.speedEnableCount = 0;
    machine.GetRateCubeDest(0);
    EXPECT_TRUE(machine.speedEffectEnable);
    machine.speedEnableCount = 11;
    // 500 blocks reach cube 10, the highest there is, and that is still below 11.
    machine.GetRateCubeDest(500);
    EXPECT_FALSE(machine.speedEffectEnable);
}

// The cube number is 1-based, and the pose is the animator state expected one frame after landing:
// "Goal" on the tenth cube, "Stumble" on the lower ones.
struct FlightCase {
    int blocks;
    int cube;
    const char* pose;
};

class GoalFlightTest : public GoalMachineTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(GoalFlightTest, TheFlightSpendsEveryBlockLandsOnItsCubeAndWinsOneSecondLater) {
    const FlightCase& c = GetParam();
    BuildStage(1);
    StartRace();
    auto& player = ModelOf(0);
    auto& runner = Runner(0)->transform();
    ArriveWith(c.blocks);
    EXPECT_EQ(player.CurrentStateType.value(), CharacterStateType::GoalNormal);
    EXPECT_EQ(Race(), InGameState::GoalGimmick);
    EXPECT_FLOAT_EQ(Service::Stage()->BonusRate, 1.0f);  // chosen at take-off, not before

    auto& machine = Machine();
    const engine::Vec3 cube = machine._rateCubeList[static_cast<size_t>(c.cube - 1)]->transform().position();
    // The runner lands half a unit above the cube's centre.
    const engine::Vec3 seat = cube + engine::Vec3(0.0f, 0.5f, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return glm::length(runner.position() - seat) < 1e-4f; }, 1200));
    const int64_t landed = engine::Time::frame();
    EXPECT_EQ(player.BlockCount.value(), 0);
    EXPECT_EQ(machine.LastRatePosition, cube);
    EXPECT_FLOAT_EQ(Service::Stage()->BonusRate, 1.0f + 0.5f * (c.cube - 1));
    // The pose is read one frame after the landing. This frame, the 58 below and the last one add
    // up to 60, so the race must still be running at frame 59 and be won at frame 60.
    Frames(1);
    EXPECT_EQ(Pose(), c.pose);
    Frames(58);
    EXPECT_EQ(Race(), InGameState::GoalGimmick);
    EXPECT_TRUE(messages_.empty());
    Frames(1);
    EXPECT_EQ(Race(), InGameState::Win);
    EXPECT_EQ(engine::Time::frame(), landed + 60);
    // Runs on to frame 180 after the landing. Clear is due at 120, a second after Win, and the
    // remaining 60 frames would show a second message.
    Frames(120);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].topic, GlobalEventName::Clear);
    EXPECT_EQ(messages_[0].frame, landed + 120);
}

INSTANTIATE_TEST_SUITE_P(Counts, GoalFlightTest,
                         ::testing::Values(FlightCase{0, 1, "Stumble"}, FlightCase{12, 2, "Stumble"},
                                           FlightCase{49, 9, "Stumble"}, FlightCase{50, 10, "Goal"},
                                           FlightCase{63, 10, "Goal"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite, as in "Blocks12OnCube2".
                             return "Blocks" + std::to_string(info.param.blocks) + "OnCube" +
                                    std::to_string(info.param.cube);
                         });

TEST_F(GoalMachineTest, BlocksGoOneByOneOverTheFlightTheFirstAtTakeOffAndHalfWayThePanicQuickens) {
    BuildStage(1);
    StartRace();
    auto& player = ModelOf(0);
    ArriveWith(20);
    ASSERT_TRUE(RunUntil([&] { return player.BlockCount.value() < 20; }, 600));
    const int64_t takeOff = engine::Time::frame();
    // Just one block goes in the take-off frame, which leaves 19 for the rest of the flight.
    EXPECT_EQ(player.BlockCount.value(), 19);
    EXPECT_FLOAT_EQ(PanicSpeed(), 2.0f);
    std::vector<int64_t> spent;
    int last = 19;
    bool quickened = false;
    // The frame limit ends the loop if the blocks never run out.
    while (player.BlockCount.value() > 0 && engine::Time::frame() < takeOff + 1200) {
        Frames(1);
        // One entry is made per drop, whatever its size. Two blocks lost in one frame would leave
        // fewer than 19 entries, so the size check below also proves that they go one by one.
        if (player.BlockCount.value() < last) {
            last = player.BlockCount.value();
            spent.push_back(engine::Time::frame() - takeOff);
        }
        // Latched, so the faster panic counts even if the value changes again before the last
        // block.
        quickened = quickened || PanicSpeed() == 4.0f;
    }
    ASSERT_EQ(spent.size(), 19u);
    EXPECT_TRUE(quickened);
    // Evenly spaced: block i goes at i x T / 20.
    const double step = static_cast<double>(spent.back()) / 19.0;
    // The list starts with the second block, since the first went at take-off, hence i + 1. The
    // step comes from the last entry, and about one frame of slack covers rounding to whole
    // frames.
    for (size_t i = 0; i < spent.size(); ++i)
        EXPECT_NEAR(static_cast<double>(spent[i]), step * static_cast<double>(i + 1), 1.01) << i;
}

// The flight from take-off to the chosen cube lasts |start - aim| / "normal_goal_speed", the aim
// 3 above the cube: half the speed, twice the time.
class GoalFlightTimeTest : public GoalMachineTest, public ::testing::WithParamInterface<float> {};

TEST_P(GoalFlightTimeTest, TheFlightLastsItsDistanceOverTheGoalSpeed) {
    const float speed = GetParam();
    SetParameter("normal_goal_speed", speed);
    BuildStage(1);
    StartRace();
    auto& player = ModelOf(0);
    ArriveWith(20);
    ASSERT_TRUE(RunUntil([&] { return player.BlockCount.value() < 20; }, 600));
    const int64_t takeOff = engine::Time::frame();
    auto& machine = Machine();
    // Read only after take-off, because that is when the destination cube is chosen.
    const engine::Vec3 aim = machine.LastRatePosition + engine::Vec3(0.0f, 3.0f, 0.0f);
    const double flight = glm::length(machine.StartMoveTrn->position() - aim) / speed;
    auto& heli = *machine._helicopterTransform;
    // Arrival is judged by z alone: the helicopter has come level with the cube, whatever its
    // height.
    ASSERT_TRUE(RunUntil([&] { return heli.position().z >= machine.LastRatePosition.z - 1e-3f; }, 1800));
    EXPECT_NEAR(static_cast<double>(engine::Time::frame() - takeOff) / 60.0, flight, 1.5 / 60.0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, GoalFlightTimeTest, ::testing::Values(12.0f, 6.0f));

TEST_F(GoalMachineTest, AForcedClearDuringTheFlightStopsTheConsumingTheLandingAndTheWin) {
    BuildStage(1);
    StartRace();
    auto& player = ModelOf(0);
    ArriveWith(30);
    // At least six of the 30 blocks are gone by then, so the clear falls in the middle of the
    // flight.
    ASSERT_TRUE(RunUntil([&] { return player.BlockCount.value() < 25; }, 900));
    engine::Broker::publish(std::string(GlobalEventName::Clear));
    // Read before another frame runs, so any block spent after the clear shows up as a difference.
    const int left = player.BlockCount.value();
    Frames(600);
    EXPECT_EQ(player.BlockCount.value(), left);
    EXPECT_EQ(Race(), InGameState::GoalGimmick);
    // 30 blocks lead to cube 6, where a landing ends in "Stumble", so that pose would reveal one.
    EXPECT_NE(Pose(), "Stumble");
}

TEST_F(GoalMachineTest, TheRunnerGoingWithItsSceneMidFlightLeavesNoTimerBehind) {
    BuildStage(1);
    StartRace();
    auto& player = ModelOf(0);
    ArriveWith(30);
    ASSERT_TRUE(RunUntil([&] { return player.BlockCount.value() < 25; }, 900));
    // From here on the test reads only the race state and the message log, not the player's model.
    engine::destroy(engine::ref(Runner(0)->gameObject()));
    Frames(600);
    EXPECT_EQ(Race(), InGameState::GoalGimmick);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(GoalMachineTest, AnNpcFirstLosesTheRaceAndThePlayerArrivingLaterWaitsInNormal) {
    npcEnterGoal_ = 1;
    BuildStage(1);
    StartRace();
    auto& npc = ModelOf(1);
    // The same steps as ArriveWith, for the NPC and with its block count left alone. It ends in
    // Goal, not in GoalNormal, which belongs to the player's flight.
    npc.SetFieldLevel(Course().LastFieldLevel());
    npc.CurrentGimmick = npc.MyGimmickList.back();
    npc.GetState(CharacterStateType::Normal)->EnterNextField();
    const int64_t lost = engine::Time::frame();
    EXPECT_EQ(npc.CurrentStateType.value(), CharacterStateType::Goal);
    EXPECT_EQ(Race(), InGameState::Lose);
    ArriveWith(50);
    auto& player = ModelOf(0);
    EXPECT_EQ(player.CurrentStateType.value(), CharacterStateType::Normal);
    EXPECT_FALSE(player.CurrentGimmick);
    Frames(180);
    // 50 blocks would buy the tenth cube, so an unchanged count shows that no flight began.
    EXPECT_EQ(player.BlockCount.value(), 50);
    EXPECT_EQ(Race(), InGameState::Lose);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].topic, GlobalEventName::GameOver);
    EXPECT_EQ(messages_[0].frame, lost + 60);
}

}  // namespace
