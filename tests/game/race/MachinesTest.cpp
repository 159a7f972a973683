// The lane machines driven by the player: the blocks each kind takes for its length and step, the
// road machine's run-dry and return, the car slope's climb and roll-back, and what a forced
// clear, a warp or a reload leave of an earlier visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "RaceFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent.h"
#include "engine/rx/Timers.h"
#include "game/base/LogCapture.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/gimmick/ConsumeCount.h"
#include "game/race/machine/CarSlopeGimmick.h"
#include "game/race/machine/DrillGimmick.h"
#include "game/race/machine/ElevatorGimmick.h"
#include "game/race/machine/ElevatorState.h"
#include "game/race/machine/RoadMachineGimmick.h"
#include "game/race/machine/ShipGimmick.h"
#include "game/race/stage/Field.h"
#include "game/race/state/BaseState.h"
#include "game/race/view/CharacterView.h"

namespace {

// Gimmick table ids of the shipped master.
enum Gimmick { Drill = 1, Mowing, Motorcycle, Elevator, Ship, BridgeOnly, CarSlopeS, CarSlopeM, CarSlopeL };

class MachinesTest : public RaceFixture {
protected:
    // Stage 1 with these gimmicks on its fields and no transfers, started.
    void Build(std::vector<int> gimmicks) {
        auto rows = Rows(1);
        ASSERT_EQ(rows.size(), gimmicks.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i]->GimmickId = gimmicks[i];
            rows[i]->AfterGimmickId = 0;
            rows[i]->IsShowAdsFlag = 0;
        }
        BuildStage(1);
        StartRace();
        Frames(1);
        ModelOf(0)
            .BlockCount.subscribe([this](int n) {
                           counts_.push_back({engine::Time::time(), n});
                       })
            .addTo(*Runner(0));
        ModelOf(0)
            .CurrentStateType.subscribe([this](CharacterStateType t) { states_.push_back(t); })
            .addTo(*Runner(0));
    }
    bool Entered(CharacterStateType t) const {
        return std::find(states_.begin(), states_.end(), t) != states_.end();
    }
    BaseGimmick& Lane(int field) { return *ModelOf(0).MyGimmickList[static_cast<size_t>(field)]; }
    // The player just before its lane's machine on `field`, carrying `blocks`, steering `dir`.
    void AtEntry(int field, int blocks, engine::Vec2 dir = {0.0f, 1.0f}) {
        auto& model = ModelOf(0);
        const engine::Vec3 start = Lane(field).StartTransform->position();
        const engine::Vec3 to{start.x, start.y, start.z - 3.0f};
        auto agent = Runner(0)->getComponent<engine::NavAgent>();
        if (agent && agent->enabled())
            agent->warp(to);
        else
            Runner(0)->transform().setPosition(to);
        model.SetBlockCount(blocks);
        Steer(dir);
    }
    static void Steer(engine::Vec2 dir) { engine::Input::setJoystickOverride(dir); }
    CharacterStateType State() { return ModelOf(0).CurrentStateType.value(); }
    bool RunSeconds(double s, const std::function<bool()>& until) { return RunUntil(until, int(s * 60.0)); }

    struct Count {
        double time;
        int value;
    };
    std::vector<Count> counts_;
    std::vector<CharacterStateType> states_;
};

// Blocks taken by each kind for its length (the template's depth, the elevator's ConsumeDepath) and
// step; the machine completes and the player goes on to the next field, whatever is left.
struct DriveCase {
    const char* name;
    int gimmick;
    CharacterStateType state;
    const char* stepKey;
    float step;
    float depth;  // 0: the template's
    int given;
    int taken;
};

class DriveTest : public MachinesTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveTest, TheMachineTakesItsCountAndThePlayerGoesOn) {
    const DriveCase& c = GetParam();
    if (c.stepKey[0]) SetParameter(c.stepKey, c.step);
    Build({c.gimmick, BridgeOnly});
    if (c.depth > 0.0f) Lane(0).Depth = c.depth;
    AtEntry(0, c.given);
    ASSERT_TRUE(RunSeconds(60.0, [&] { return ModelOf(0).FieldLevel.value() == 1; }))
        << "still in " << static_cast<int>(State());
    EXPECT_TRUE(Entered(c.state));
    EXPECT_EQ(c.given - ModelOf(0).BlockCount.value(), c.taken);
    if (c.gimmick != BridgeOnly) {
        EXPECT_TRUE(Lane(0).IsComplete);
    }
    EXPECT_EQ(State(), CharacterStateType::Normal);
    EXPECT_FALSE(Runner(0)->getComponent<CharacterView>()->IsSetPlug());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DriveTest,
    ::testing::Values(DriveCase{"Drill16By1_6", Drill, CharacterStateType::Drill,
                                "drill_gimmick_consume_distance", 1.6f, 0.0f, 30, 10},
                      DriveCase{"Drill16By3Truncates", Drill, CharacterStateType::Drill,
                                "drill_gimmick_consume_distance", 3.0f, 0.0f, 30, 5},
                      DriveCase{"Drill10By3", Drill, CharacterStateType::Drill,
                                "drill_gimmick_consume_distance", 3.0f, 10.0f, 30, 3},
                      DriveCase{"DrillStepLongerThanDepthTakesNone", Drill, CharacterStateType::Drill,
                                "drill_gimmick_consume_distance", 20.0f, 0.0f, 5, 0},
                      DriveCase{"DrillStepOfZeroUsesTheShippedStep", Drill, CharacterStateType::Drill,
                                "drill_gimmick_consume_distance", 0.0f, 0.0f, 30, 10},
                      DriveCase{"Mowing16By1_2", Mowing, CharacterStateType::Mowing,
                                "mowing_gimmick_consume_distance", 1.2f, 0.0f, 30, 13},
                      DriveCase{"Motorcycle20By1", Motorcycle, CharacterStateType::Motorcycle,
                                "motorcycle_gimmick_consume_distance", 1.0f, 0.0f, 30, 20},
                      DriveCase{"Elevator8By0_8", Elevator, CharacterStateType::Elevator,
                                "elevator_gimmick_consume_distance", 0.8f, 0.0f, 30, 10},
                      DriveCase{"ElevatorWithFewBlocksStillArrives", Elevator, CharacterStateType::Elevator,
                                "", 0.0f, 0.0f, 4, 4},
                      DriveCase{"Ship20By2", Ship, CharacterStateType::Ship, "ship_gimmick_consume_distance",
                                2.0f, 0.0f, 30, 10},
                      DriveCase{"ShipWithNoBlocksStillArrives", Ship, CharacterStateType::Ship,
                                "ship_gimmick_min_move_speed", -1.0f, 0.0f, 0, 0},
                      DriveCase{"BridgeTakesNone", BridgeOnly, CharacterStateType::BridgeOnly, "", 0.0f, 0.0f,
                                7, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The player's machine reports its half-way point once, as its progress reaches it: not before,
// and at most a frame after (the check may run before the frame's move); that report starts the
// NPC warp attempt. An NPC's machine never reports.
struct HalfWayCase {
    const char* name;
    int gimmick;
    // The machine's progress and its half-way mark, as the kind measures them.
    std::function<std::pair<float, float>(BaseGimmick&, const engine::Transform& runner)> measure;
};

void PrintTo(const HalfWayCase& c, std::ostream* os) {
    *os << c.name;
}

std::pair<float, float> RoadProgress(BaseGimmick& g, const engine::Transform&) {
    auto& road = static_cast<RoadMachineGimmick&>(g);
    return {road.MachineryLocalZ(), road.MachineryMoveCenterPosZ};
}

class HalfWayTest : public MachinesTest, public ::testing::WithParamInterface<HalfWayCase> {};

TEST_P(HalfWayTest, ThePlayersMachineReportsItsHalfWayPointOnceAndOnTime) {
    const HalfWayCase& c = GetParam();
    if (c.gimmick == CarSlopeM) {
        SetParameter("car_gimmick_clear_count_m", 10);
        SetParameter("car_gimmick_clear_duration_m", 5);
    }
    Build({c.gimmick, BridgeOnly});
    auto& machine = Lane(0);
    const engine::Transform& runner = Runner(0)->transform();
    AtEntry(0, 20);
    std::pair<float, float> before = c.measure(machine, runner), twoBefore = before;
    bool reported = false;
    ASSERT_TRUE(RunSeconds(40.0, [&] {
        const auto now = c.measure(machine, runner);
        if (machine.ShouldPassedThroughCenter && !reported) {
            reported = true;
            EXPECT_LT(twoBefore.first, twoBefore.second) << "reported late";
            EXPECT_GE(now.first + 1e-4f, now.second) << "reported early";
        }
        twoBefore = before;
        before = now;
        return ModelOf(0).FieldLevel.value() == 1;
    }));
    EXPECT_TRUE(reported);
    // The NPC beside it drove nothing: its machine has not reported.
    EXPECT_FALSE(ModelOf(1).MyGimmickList[0]->ShouldPassedThroughCenter);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HalfWayTest,
    ::testing::Values(
        HalfWayCase{"Drill", Drill, RoadProgress}, HalfWayCase{"Mowing", Mowing, RoadProgress},
        HalfWayCase{"Motorcycle", Motorcycle, RoadProgress},
        HalfWayCase{"Elevator", Elevator,
                    [](BaseGimmick& g, const engine::Transform&) {
                        auto& e = static_cast<ElevatorGimmick&>(g);
                        return std::pair{e.ElevatorTransform->localPosition().y, e.MachineryMoveCenterPosY};
                    }},
        HalfWayCase{"Ship", Ship,
                    [](BaseGimmick& g, const engine::Transform&) {
                        auto& ship = static_cast<ShipGimmick&>(g);
                        return std::pair{ship.ShipTransform->localPosition().z, ship.MachineryMoveCenterPosZ};
                    }},
        HalfWayCase{"BridgeOnly", BridgeOnly,
                    [](BaseGimmick& g, const engine::Transform& runner) {
                        return std::pair{runner.position().z, g.CenterPosZ};
                    }},
        HalfWayCase{"CarSlope", CarSlopeM,
                    [](BaseGimmick& g, const engine::Transform&) {
                        return std::pair{static_cast<CarSlopeGimmick&>(g).distanceTravelled, 0.5f};
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// A road machine takes its first block after its first consumption step of travel (at most a
// frame later), not as it starts: with 10 blocks over the drill's run, at a tenth of the run.
TEST_F(MachinesTest, ARoadMachinesFirstBlockGoesAtItsFirstStepOfTravel) {
    SetParameter("drill_gimmick_consume_distance", 1.6f);
    Build({Drill, BridgeOnly});
    auto& drill = static_cast<RoadMachineGimmick&>(Lane(0));
    const float step = drill.MachineryEndTransform()->localPosition().z /
                       static_cast<float>(game::race::MaxConsumeCount(drill.Depth, 1.6f));
    AtEntry(0, 20);
    float before = 0.0f, twoBefore = 0.0f;
    ASSERT_TRUE(RunSeconds(20.0, [&] {
        const float z = drill.MachineryLocalZ();
        if (ModelOf(0).BlockCount.value() < 20) return true;
        twoBefore = before;
        before = z;
        return false;
    }));
    EXPECT_LT(twoBefore, step) << "more than a frame late";
    EXPECT_GE(drill.MachineryLocalZ() + 1e-4f, step);
}

TEST_F(MachinesTest, TheElevatorsSpeedEffectAndPanicFollowTheCarriedBlocks) {
    SetParameter("elevator_gimmick_min_move_speed", 2);
    SetParameter("elevator_gimmick_max_move_speed", 6);
    SetParameter("elevator_gimmick_speed_rate", 0.5f);
    SetParameter("elevator_gimmick_consume_distance", 100);  // takes no block: the count is the test's
    Build({Elevator, BridgeOnly});
    auto& elevator = static_cast<ElevatorGimmick&>(Lane(0));
    AtEntry(0, 0);
    ASSERT_TRUE(RunSeconds(5.0, [&] { return ModelOf(0).CurrentState->IsSetPlug; }));
    auto state = ModelOf(0).CurrentState.as<ElevatorState>();
    ASSERT_TRUE(state);
    struct Step {
        int blocks;
        float speed;
        bool slow;
        float panic;
    };
    // Half the range or less: slow; full: not; in between both keep what they were.
    const Step steps[] = {{0, 2, true, 6},   {4, 4, true, 6},  {6, 5, true, 6},   {8, 6, false, 2},
                          {20, 6, false, 2}, {6, 5, false, 2}, {3, 3.5f, true, 6}};
    for (const auto& s : steps) {
        ModelOf(0).SetBlockCount(s.blocks);
        Frames(1);
        ASSERT_FALSE(elevator.IsComplete) << s.blocks;
        EXPECT_FLOAT_EQ(state->MachineSpeed(), s.speed) << s.blocks;
        EXPECT_EQ(elevator._slowEffect->activeSelf(), s.slow) << s.blocks;
        EXPECT_FLOAT_EQ(state->_panicSpeed, s.panic) << s.blocks;
    }
}

TEST_F(MachinesTest, ARunnerThatRunsDryLeavesTheMachineWhereItStoppedAndLaterPaysOnlyTheRest) {
    Build({Drill, BridgeOnly});  // 10 blocks
    auto& drill = static_cast<DrillGimmick&>(Lane(0));
    AtEntry(0, 4);
    ASSERT_TRUE(RunSeconds(20.0, [&] { return ModelOf(0).BlockCount.value() == 0; }));
    Frames(30);  // the jump back
    auto state = ModelOf(0).CurrentState;
    EXPECT_EQ(State(), CharacterStateType::Drill);
    EXPECT_FALSE(state->IsSetPlug);
    EXPECT_FALSE(state->IsStopMove);
    EXPECT_FALSE(drill.IsComplete);
    const float stoppedAt = drill.DrillMachineryTransform->position().z;
    EXPECT_NEAR(drill.MaxPosZ, stoppedAt, 0.1f);  // the road reaches the machine's last frame with blocks
    Frames(60);  // without blocks the runner is held behind the machine, and the machine waits
    EXPECT_LE(Runner(0)->transform().position().z, drill.MaxPosZ + 1e-4f);
    EXPECT_FLOAT_EQ(drill.DrillMachineryTransform->position().z, stoppedAt);

    Steer({0.0f, -1.0f});  // back out past the entry
    ASSERT_TRUE(RunSeconds(10.0, [&] { return State() == CharacterStateType::Normal; }));
    AtEntry(0, 8);
    ASSERT_TRUE(RunSeconds(30.0, [&] { return ModelOf(0).FieldLevel.value() == 1; }));
    EXPECT_EQ(ModelOf(0).BlockCount.value(), 2);  // 6 more for the same machine
}

TEST_F(MachinesTest, AForcedClearRunsNoCompletionActionOfAnEarlierVisit) {
    Build({Drill, BridgeOnly});
    AtEntry(0, 3);
    ASSERT_TRUE(RunSeconds(20.0, [&] { return ModelOf(0).BlockCount.value() == 0; }));
    Steer({0.0f, -1.0f});
    ASSERT_TRUE(RunSeconds(10.0, [&] { return State() == CharacterStateType::Normal; }));
    Steer({0.0f, 0.0f});
    Frames(2);
    const engine::Vec3 at = Runner(0)->transform().position();
    Lane(0).OnForcedClear();
    Frames(30);
    EXPECT_TRUE(Lane(0).IsComplete);
    EXPECT_EQ(State(), CharacterStateType::Normal);
    const engine::Vec3 now = Runner(0)->transform().position();
    EXPECT_NEAR(now.z, at.z, 1e-3f) << "the earlier visit's jump-off ran";
    EXPECT_FALSE(ModelOf(0).CurrentState->IsStopMove);
}

TEST_F(MachinesTest, TheBlocksTakenBelongToTheMachineNotToTheNextOfItsKind) {
    Build({Drill, Drill});
    auto& model = ModelOf(0);
    AtEntry(0, 3);  // runs dry with 3 of 10 taken
    ASSERT_TRUE(RunSeconds(20.0, [&] { return model.BlockCount.value() == 0; }));
    Steer({0.0f, -1.0f});
    ASSERT_TRUE(RunSeconds(10.0, [&] { return State() == CharacterStateType::Normal; }));
    // Carried past the first drill as a warp would: the next field, the first drill cleared.
    model.SetState(CharacterStateType::Void);
    model.SetFieldLevel(1);
    model.CurrentField = Course().FieldList[1];
    model.CurrentGimmick = model.MyGimmickList[1];
    Lane(0).OnForcedClear();
    model.SetState(CharacterStateType::Normal);
    AtEntry(1, 20);
    ASSERT_TRUE(RunSeconds(30.0, [&] { return model.FieldLevel.value() == 2; }));
    EXPECT_EQ(model.BlockCount.value(), 10);
}

// Car slope M with count 10 over 5 s: a block every 0.5 s from the moment the head is seated.
struct SlopeCase {
    const char* name;
    int given;
    bool climbs;
    int left;
    std::vector<double> takenAt;  // seconds after the first block
};

class CarSlopeTest : public MachinesTest, public ::testing::WithParamInterface<SlopeCase> {
protected:
    void SetUp() override {
        MachinesTest::SetUp();
        SetParameter("car_gimmick_clear_count_m", 10);
        SetParameter("car_gimmick_clear_duration_m", 5);
        SetParameter("car_gimmick_aftor_slope_duration", 1);
        SetParameter("car_gimmick_aftor_jump_duration", 0.5f);
    }
};

TEST_P(CarSlopeTest, ClimbsWithEnoughBlocksAndRollsBackWithout) {
    const SlopeCase& c = GetParam();
    Build({CarSlopeM, BridgeOnly});
    auto& car = static_cast<CarSlopeGimmick&>(Lane(0));
    const engine::Vec3 carAtStart = car.CarTransform->position();
    AtEntry(0, c.given);
    float highest = 0.0f;
    ASSERT_TRUE(RunSeconds(30.0, [&] {
        highest = std::max(highest, car.distanceTravelled);
        return Entered(CharacterStateType::CarSlope) && State() == CharacterStateType::Normal;
    }));
    const double back = engine::Time::time();
    EXPECT_EQ(ModelOf(0).BlockCount.value(), c.left);
    EXPECT_EQ(ModelOf(0).FieldLevel.value(), c.climbs ? 1 : 0);
    EXPECT_FALSE(car.IsComplete);  // only a forced clear completes a car slope

    std::vector<double> taken;
    for (size_t i = 1; i < counts_.size(); ++i)
        if (counts_[i].value < counts_[i - 1].value && counts_[i].value < c.given)
            taken.push_back(counts_[i].time);
    ASSERT_EQ(taken.size(), c.takenAt.size());
    for (size_t i = 0; i < taken.size(); ++i)
        EXPECT_NEAR(taken[i] - taken[0], c.takenAt[i], 1.5 / 60.0) << "block " << i;
    if (c.given == 0) return;
    if (c.climbs) {
        // Top after 5 s, 1 s along the top, 1 s to the edge, then the 0.5-s jump to the exit.
        EXPECT_NEAR(back - taken[0], 7.5, 0.1);
        EXPECT_FLOAT_EQ(highest, 1.0f);
    } else {
        // 4 blocks pay for 0.4 of the slope in 2 s; the roll-back takes 0.4 x 5 x 0.5 = 1 s; the
        // stumble jump 0.2 s; Normal 1.5 s after landing.
        EXPECT_NEAR(highest, 0.1f * static_cast<float>(c.given), 0.01f);
        EXPECT_NEAR(back - taken[0], 0.5 * c.given + 0.1 * c.given * 5 * 0.5 + 0.2 + 1.5, 0.1);
        EXPECT_NEAR(car.CarTransform->position().z, carAtStart.z, 1e-3f);
        EXPECT_LT(Runner(0)->transform().position().z, car.StartPosZ);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, CarSlopeTest,
    ::testing::Values(
        SlopeCase{"TwelveClimbKeepingTwo", 12, true, 2, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5}},
        SlopeCase{"ExactlyTheCountClimbsKeepingNone", 10, true, 0, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5}},
        SlopeCase{"FourRollBackSpendingAll", 4, false, 0, {0, 0.5, 1, 1.5}},
        SlopeCase{"NoneIsTurnedBackAtOnce", 0, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarSlopeTest, AWarpMidClimbCancelsTheBlockTimersAndTheRollBack) {
    Build({CarSlopeM, BridgeOnly});
    auto& model = ModelOf(0);
    AtEntry(0, 4);
    ASSERT_TRUE(RunSeconds(10.0, [&] { return model.BlockCount.value() == 2; }));
    const size_t pending = engine::rx::pendingTimers();
    // What the warp does: out of the state, the lane's machines cleared, back in Normal.
    model.SetState(CharacterStateType::Void);
    Lane(0).OnForcedClear();
    model.SetState(CharacterStateType::Normal);
    Steer({0.0f, 0.0f});
    EXPECT_EQ(pending - engine::rx::pendingTimers(), 3u);  // the blocks at 1 and 1.5 s, the stop at 2 s
    const engine::Vec3 at = Runner(0)->transform().position();
    Frames(6 * 60);
    EXPECT_EQ(model.BlockCount.value(), 2);
    EXPECT_EQ(State(), CharacterStateType::Normal);
    EXPECT_NEAR(Runner(0)->transform().position().z, at.z, 1e-3f) << "a stumble ran";
    EXPECT_TRUE(Lane(0).IsComplete);
}

// The warp of an NPC clears the machines it skips; one caught going over the edge must not stay
// half-tilted for the rest of the race.
TEST_F(CarSlopeTest, AForcedClearDuringTheTiltOverTheEdgeLetsTheCarFallAway) {
    Build({CarSlopeM, BridgeOnly});
    auto& car = static_cast<CarSlopeGimmick&>(Lane(0));
    auto& model = ModelOf(0);
    auto pitch = [&] {
        const float x = car.CarTransform->localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;  // nose up on the slope reads negative
    };
    AtEntry(0, 12);
    // 5 s up the slope and 1 s along the top, then the 1-s tilt: caught half-way through it.
    ASSERT_TRUE(RunSeconds(15.0, [&] { return pitch() > 30.0f; }));
    ASSERT_LT(pitch(), 60.0f);
    model.SetState(CharacterStateType::Void);
    car.OnForcedClear();
    model.SetState(CharacterStateType::Normal);
    Steer({0.0f, 0.0f});
    Frames(40);
    EXPECT_NEAR(pitch(), 75.0f, 0.5f);
    const float y = car.CarTransform->position().y;
    Frames(60);
    EXPECT_LT(car.CarTransform->position().y, y - 2.0f);  // falling
    Frames(90);
    EXPECT_FALSE(car.CarTransform->gameObject().activeSelf());
    EXPECT_EQ(model.FieldLevel.value(), 0) << "the cleared visit's jump-off ran";
}

TEST_F(CarSlopeTest, ARunnerGoneMidClimbLeavesNoTimerBehind) {
    Build({CarSlopeM, BridgeOnly});
    AtEntry(0, 4);
    ASSERT_TRUE(RunSeconds(10.0, [&] { return ModelOf(0).BlockCount.value() == 3; }));
    const size_t pending = engine::rx::pendingTimers();
    engine::destroy(Runner(0)->gameObject().ref());
    Frames(1);
    EXPECT_EQ(pending - engine::rx::pendingTimers(), 4u);  // three blocks and the stop
    Frames(6 * 60);
}

TEST_F(MachinesTest, MachineKeysOfZeroOrLessAreRefusedWhenReadWithTheShippedValue) {
    struct Case {
        const char* key;
        float stored;
        const char* shipped;
    };
    const Case cases[] = {
        {"drill_gimmick_consume_distance", 0.0f, "1.6"},     {"mowing_gimmick_move_speed", -1.0f, "5"},
        {"motorcycle_gimmick_consume_distance", -0.5f, "1"}, {"elevator_gimmick_min_move_speed", 0.0f, "1.5"},
        {"ship_gimmick_consume_distance", 0.0f, "2"},        {"bridge_only_gimmick_move_speed", 0.0f, "7"},
        {"car_gimmick_clear_count_l", 0.0f, "18"},           {"car_gimmick_clear_duration_s", -3.0f, "2.5"},
    };
    for (const auto& c : cases) SetParameter(c.key, c.stored);
    std::string log;
    {
        LogCapture capture;
        Build({Drill, BridgeOnly});
        log = capture.Take();
    }
    for (const auto& c : cases)
        EXPECT_NE(log.find(std::string(c.key) + " is not positive; using " + c.shipped), std::string::npos)
            << c.key << "\n"
            << log;
}

}  // namespace
