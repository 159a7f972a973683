// The running states: the start, block pick-ups by owner and rate, the fall, gimmick entry by
// kind, the field advance and the goal, the lane's ad flag, and the warp flag's end.
#include <gtest/gtest.h>

#include <cmath>

#include "RaceFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/base/constants/GlobalParameter.h"
#include "game/race/block/Block.h"
#include "game/race/block/BlockManager.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/machine/ShipGimmick.h"
#include "game/race/stage/Field.h"
#include "game/race/state/BaseState.h"
#include "game/race/state/FallDownState.h"
#include "game/race/state/NormalState.h"
#include "game/services/config/ABTestService.h"

namespace {

// Most tests here drive a runner's state by hand: they set it through the model, or fetch a state
// and call its entry points, instead of waiting for contacts. SetUp builds no stage, so a test
// first sets its parameters, then calls BuildStage and, when the states must be live, StartRace.
// Only after BuildStage do the models, fields and helpers below have anything to work on.
// WarpFlagTest inherits the same helpers.
class RunningStatesTest : public RaceFixture {
protected:
    // A block of `owner` laid next to nobody on the runner's field (not touched by anyone).
    engine::Ref<Block> LooseBlock(int owner) {
        auto& field = *Course().FieldList.front();
        // The block is laid at z -50, away from the runners, so a gain can come only from the
        // test's own EnterBlock call.
        return BlockManager::I()->CreateBlock(owner, 0, field.BlockRoot, {0.0f, 0.0f, -50.0f}, false);
    }
    engine::Ref<NormalState> NormalOf(int id) {
        return ModelOf(id).GetState(CharacterStateType::Normal).as<NormalState>();
    }
};

TEST_F(RunningStatesTest, RaceStartMovesEveryRunnerToNormalAndABoostStartsAboveTheLimit) {
    // The boost is deliberately larger than the limit: ending at 30 rather than 20 shows that the
    // start count is not cut down to the limit.
    SetParameter("boost_start_block_count", 30);
    SetParameter("limit_block_count", 20);
    BuildStage(3);
    // The flag is raised between the build and the start, because the start consumes it:
    // afterwards it is false, and the NPCs have gained nothing from it.
    Service::Stage()->IsBoostStart = true;
    StartRace();
    for (int id = 0; id <= 3; ++id)
        EXPECT_EQ(ModelOf(id).CurrentStateType.value(), CharacterStateType::Normal) << id;
    EXPECT_EQ(ModelOf(0).BlockCount.value(), 30);
    EXPECT_FALSE(Service::Stage()->IsBoostStart);
    EXPECT_EQ(ModelOf(1).BlockCount.value(), 0);
}

TEST_F(RunningStatesTest, PickUpsByOwnerLimitAndTheNpcRateOnItsSeededStream) {
    BuildStage(3);  // the race does not start: nobody picks up on their own
    auto& player = ModelOf(0);
    auto normal = NormalOf(0);
    struct Case {
        const char* what;
        int owner;
        int startCount;
        int gained;
    };
    const Case cases[] = {
        {"own block", 0, 0, 1},
        {"neutral block", 4, 1, 1},
        {"an NPC's block", 1, 2, 0},
        {"own block one below the limit", 0, 99, 1},
        {"own block at the limit", 0, 100, 0},
        {"neutral block at the limit", 4, 100, 0},
    };
    for (const auto& c : cases) {
        player.SetBlockCount(c.startCount);
        auto block = LooseBlock(c.owner);
        normal->startRoutine(normal->EnterBlock(block));
        Frames(30);
        EXPECT_EQ(player.BlockCount.value(), c.startCount + c.gained) << c.what;
    }

    // An NPC gains a touched block exactly when its draw a from 1 to 99 has a / 100 <= its rate:
    // at the next draw's own value it gains, just below it it does not.
    for (const bool atTheDraw : {true, false}) {
        engine::Random peek = engine::Random::stream("npc.pickup");
        const float draw = static_cast<float>(peek.rangeInt(1, 100)) / 100.0f;
        auto npcState = NormalOf(1);
        npcState->UpdatePickupRate(atTheDraw ? draw : std::nextafter(draw, 0.0f));
        ModelOf(1).SetBlockCount(0);
        npcState->startRoutine(npcState->EnterBlock(LooseBlock(1)));
        Frames(30);
        EXPECT_EQ(ModelOf(1).BlockCount.value(), atTheDraw ? 1 : 0) << "rate " << draw;
    }

    // Over many draws the rate is the share gained.
    auto& npc = ModelOf(1);
    auto npcNormal = NormalOf(1);
    struct Rate {
        float rate;
        int lo, hi;  // gains out of 40
    };
    for (const Rate& r : {Rate{0.0f, 0, 0}, Rate{0.5f, 12, 28}, Rate{0.99f, 40, 40}}) {
        npcNormal->UpdatePickupRate(r.rate);
        npc.SetBlockCount(0);
        for (int i = 0; i < 40; ++i) npcNormal->startRoutine(npcNormal->EnterBlock(LooseBlock(1)));
        Frames(30);
        EXPECT_GE(npc.BlockCount.value(), r.lo) << r.rate;
        EXPECT_LE(npc.BlockCount.value(), r.hi) << r.rate;
    }
}

TEST_F(RunningStatesTest, AFallScattersTheBlocksAndIsOverExactlyOneSecondLaterInsideTheField) {
    SetParameter("should_move_by_navmesh", 0.0f);
    BuildStage(3);
    StartRace();
    auto& model = ModelOf(0);
    auto runner = Runner(0);
    // With z at -1.5 there is less room behind the runner than a full knock-back needs, so it must
    // end exactly on MinZ.
    runner->transform().setPosition(
        {-8.5f, 0.0f, -1.5f});  // near the field's start: the knock-back is clamped
    model.SetBlockCount(5);
    // Taken before the fall starts, as the limit of 2 units on the knock-back is measured from
    // here.
    const engine::Vec3 before = runner->transform().position();
    model.SetState(CharacterStateType::FallDown);
    EXPECT_EQ(model.BlockCount.value(), 0);
    // After 59 frames the runner is still down and the 60th ends the fall, which pins the length
    // to one second to the frame.
    Frames(59);
    EXPECT_EQ(model.CurrentStateType.value(), CharacterStateType::FallDown);
    Frames(1);
    EXPECT_EQ(model.CurrentStateType.value(), CharacterStateType::Normal);
    const engine::Vec3 after = runner->transform().position();
    const auto& field = *model.CurrentField;
    EXPECT_LE(glm::length(after - before), 2.0f + 1e-3f);
    EXPECT_GE(after.x, field.MinX);
    EXPECT_FLOAT_EQ(after.z, field.MinZ);
    // The controller must be on again once the fall is over, or the runner could not be moved
    // through it.
    EXPECT_TRUE(runner->getComponent<engine::CharacterController>()->enabled());
}

// The blocks a fall scatters lie on the field for anyone to take: neutral, 1 to 2 units from the
// fall along each axis, on the walkable surface, touchable once landed.
TEST_F(RunningStatesTest, AFallLeavesItsBlocksOnTheFieldAsNeutralDrops) {
    BuildStage(3);
    StartRace();
    Frames(30);
    // The other runners stand aside, so none of them picks up a drop before it is looked at.
    for (int id : {0, 1, 3})
        if (Runner(id)) ModelOf(id).SetState(CharacterStateType::Void);
    auto& npc = ModelOf(2);
    const engine::Vec3 at = Runner(2)->transform().position();
    npc.SetBlockCount(6);
    npc.SetState(CharacterStateType::FallDown);
    Frames(21);  // the 0.325-s jumps have landed
    std::vector<engine::Ref<Block>> drops;
    for (const auto& b : engine::World::findAll<Block>())
        if (b->gameObject().activeInHierarchy() && b->CharacterID == GlobalParameter::NoneCharacterID)
            drops.push_back(b);
    ASSERT_EQ(drops.size(), 6u);
    const auto& field = *Course().FieldList.front();
    for (const auto& b : drops) {
        const engine::Vec3 p = b->transform().position();
        EXPECT_TRUE(engine::NavMesh::samplePosition(p, 0.3f)) << p.x << ", " << p.z;
        EXPECT_GE(p.x, field.MinX - 1.0f);
        EXPECT_LE(p.x, field.MaxX + 1.0f);
        EXPECT_LE(std::abs(p.x - at.x), 2.0f + 0.5f);
        EXPECT_LE(std::abs(p.z - at.z), 2.0f + 0.5f);
        EXPECT_GE(std::hypot(p.x - at.x, p.z - at.z), 1.0f);
        EXPECT_TRUE(b->ColliderActive()) << "touchable once landed";
        EXPECT_FALSE(b->IsUsed.value());
    }
}

TEST_F(RunningStatesTest, AWarpDuringAFallLeavesTheControllerOnAndNoKnockBackRunning) {
    SetParameter("should_move_by_navmesh", 0.0f);
    BuildStage(3);
    StartRace();
    auto& npc = ModelOf(1);
    auto runner = Runner(1);
    npc.SetState(CharacterStateType::FallDown);
    // A quarter second in, the fall is far from its end, so leaving it now has to cancel what it
    // started.
    Frames(15);  // the knock-back is under way
    // Void followed by Normal is the way an NPC warp takes a runner out of whatever it was doing.
    npc.SetState(CharacterStateType::Void);
    npc.SetState(CharacterStateType::Normal);
    EXPECT_TRUE(runner->getComponent<engine::CharacterController>()->enabled());
    // The runner is put somewhere new, so a knock-back still running would show as a pull away
    // from x = 3.
    runner->transform().setPosition({3.0f, 0.0f, 6.0f});
    // One more second reaches past the moment at which the abandoned fall would have ended.
    Frames(60);
    // Nothing pulls the runner back to the knock-back point, and the fall's own end never comes.
    EXPECT_EQ(npc.CurrentStateType.value(), CharacterStateType::Normal);
    EXPECT_NEAR(runner->transform().position().x, 3.0f, 1.0f);
}

TEST_F(RunningStatesTest, OnlyMachineKindsAndTheOwnLaneEnterAGimmick) {
    BuildStage(3);
    StartRace();
    auto& model = ModelOf(0);
    auto normal = NormalOf(0);
    auto gimmick = model.CurrentGimmick;
    // The loop overwrites the kind on the live gimmick, so the real one is kept to be put back.
    const GimmickType kind = gimmick->GimmickType;
    // The gimmick is the runner's own throughout, so the kind is the sole reason for the refusal:
    // values 0 to 5 leave it in Normal.
    for (int k = 0; k <= 5; ++k) {
        gimmick->GimmickType = static_cast<GimmickType>(k);
        normal->EnterGimmick(gimmick);
        EXPECT_EQ(model.CurrentStateType.value(), CharacterStateType::Normal) << k;
    }
    gimmick->GimmickType = kind;
    normal->EnterGimmick(gimmick);
    EXPECT_EQ(model.CurrentStateType.value(), CharacterStateType::Ship);  // stage 3 opens with a ship
    // Entering also has to record the machine on the model, not just change the state.
    EXPECT_EQ(model.CurrentShipGimmick, gimmick.as<ShipGimmick>());
}

// A gimmick is entered only through its own lane's "Start" contact: the player run onto a
// neighbour's start stays in Normal, onto its own it enters the machine.
TEST_F(RunningStatesTest, ARunnerTouchingANeighboursStartDoesNotDriveIt) {
    BuildStage(3);  // a ship opens every lane
    StartRace();
    Frames(2);
    auto& player = ModelOf(0);
    auto agent = Runner(0)->getComponent<engine::NavAgent>();
    auto standAt = [&](engine::Vec3 p) {
        if (agent && agent->enabled())
            agent->warp(p);
        else
            Runner(0)->transform().setPosition(p);
    };
    standAt(ModelOf(1).MyGimmickList[0]->StartTransform->position());
    Frames(3);
    EXPECT_EQ(player.CurrentStateType.value(), CharacterStateType::Normal);
    EXPECT_EQ(ModelOf(1).MyGimmickList[0]->ShouldPassedThroughCenter, false);
    standAt(player.MyGimmickList[0]->StartTransform->position());
    Frames(3);
    EXPECT_EQ(player.CurrentStateType.value(), CharacterStateType::Ship);
}

// Only the player's own and neutral blocks touched in Normal count toward the rubber-band warps;
// an NPC's block, touched too, counts for nothing. The warp comes at the list's count exactly.
TEST_F(RunningStatesTest, OnlyThePlayersOwnAndNeutralBlocksCountTowardTheWarps) {
    BuildStage(3);
    Course().StageContentList[1].WarpNpcBlockCountList = "3,0,0";
    Course().StageContentList[1].WarpNpcAdvantage = "4,0,0";
    StartRace();
    auto& player = ModelOf(0);
    // A stint on field 1, the NPCs still on field 0 behind it.
    player.SetFieldLevel(1);
    player.CurrentField = Course().FieldList[1];
    player.SetState(CharacterStateType::Void);
    player.SetState(CharacterStateType::Normal);
    ModelOf(1).NpcDto->ChaseProbability = 1.0f;
    auto touch = [&](int owner) {
        BlockManager::I()->CreateBlock(owner, 1, Course().FieldList[1]->BlockRoot,
                                       Runner(0)->transform().position(), false);
        Frames(2);
    };
    for (int owner : {1, 2, 0, 4, 3}) touch(owner);  // two counted, three not
    EXPECT_EQ(ModelOf(1).FieldLevel.value(), 0) << "warped before the third counted block";
    touch(0);
    EXPECT_EQ(ModelOf(1).FieldLevel.value(), 1) << "not warped at the third counted block";
    EXPECT_EQ(ModelOf(1).BlockCount.value(), 4);
}

TEST_F(RunningStatesTest, TheGoalFieldDecidesTheRaceOnceAndAfterwardsRunnersWaitInNormal) {
    BuildStage(2);  // no goal machine
    StartRace();
    auto& npc = ModelOf(1);
    auto& other = ModelOf(3);
    // This is the level of the last field before the goal. Stage 2 has three fields, so it is 1,
    // the goal is level 2, and the second advance below reaches 3, one past the list.
    const int last = Course().LastFieldLevel();
    for (auto* m : {&npc, &other}) {
        m->SetFieldLevel(last);
        // Level and gimmick are separate on the model, so both are moved to the last field by
        // hand.
        m->CurrentGimmick = m->MyGimmickList.back();
    }
    // The first arrival takes the Goal state. As it is an NPC, the race is lost for the player.
    npc.GetState(CharacterStateType::Normal)->EnterNextField();
    EXPECT_EQ(npc.CurrentStateType.value(), CharacterStateType::Goal);
    EXPECT_EQ(InGameManager::I()->CurrentInGameState.value(), InGameState::Lose);
    // The result already stands, so the second arrival advances its level but stays in Normal with
    // no gimmick left to head for.
    other.GetState(CharacterStateType::Normal)->EnterNextField();
    EXPECT_EQ(other.CurrentStateType.value(), CharacterStateType::Normal);
    EXPECT_FALSE(other.CurrentGimmick);
    EXPECT_EQ(other.FieldLevel.value(), last + 1);
    // Past the course's end no field or gimmick list is read out of range.
    other.GetState(CharacterStateType::Normal)->EnterNextField();
    EXPECT_EQ(other.FieldLevel.value(), last + 2);
    EXPECT_FALSE(other.CurrentField);
    EXPECT_EQ(other.CurrentStateType.value(), CharacterStateType::Normal);
}

TEST_F(RunningStatesTest, ThePlayersAdFlagPausesAndResumesTheRaceAnNpcsOnlyHides) {
    BuildStage(4);  // row 8 carries ad flags
    StartRace();
    auto& player = ModelOf(0);
    auto& npc = ModelOf(1);
    for (auto* m : {&player, &npc}) {
        // Flags are made on both lanes, so the difference seen below comes from who touches one
        // and not from the lane.
        m->CurrentGimmick->CreateAdsFlag();
        ASSERT_TRUE(m->CurrentGimmick->IsAdsFlag);
    }
    // Read at once, before any frame, the time scale is still 1: an NPC hides its flag without
    // stopping the race for the player.
    npc.GetState(CharacterStateType::Normal)->AdsFlagAction();
    EXPECT_FALSE(npc.CurrentGimmick->IsAdsFlag);
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    player.GetState(CharacterStateType::Normal)->AdsFlagAction();
    EXPECT_FALSE(player.CurrentGimmick->IsAdsFlag);
    EXPECT_FALSE(player.CurrentGimmick->_adsFlag->activeSelf());
    // The ad SDK is not started, so the interstitial fails and the race goes on.
    Frames(2);
    // The race must be back at normal speed even though no ad was shown; a pause left in place
    // would freeze everything driven by scaled time.
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
}

// The parameter is the A/B flag, which changes the pick-up rate after a warp but not the clearing
// of the warp mark.
class WarpFlagTest : public RunningStatesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WarpFlagTest, AWarpedNpcsFlagEndsWithItsNextNormalStartWhateverTheAbFlag) {
    const bool flag = GetParam();
    BuildStage(3);
    // Set before the race starts, so the Normal states run under the chosen flag from their first
    // start.
    Service::ABTest()->SetIsWarpNpcPickupRateChange(flag);
    StartRace();
    auto& npc = ModelOf(2);
    // Read before the warp as the reference: with the flag off the rate must come back unchanged,
    // with it on it must be 0.
    const float rate = NormalOf(2)->PickUpRate();
    npc.SetWarpNpc(true);
    npc.SetBlockCount(npc.NpcDto->ResearchMinBlockCount);
    // The model is already in Normal, so it passes through Void to get a fresh Normal start, which
    // is what ends the warp.
    npc.SetState(CharacterStateType::Void);
    npc.SetState(CharacterStateType::Normal);
    EXPECT_FALSE(npc.IsWarpNpc());
    EXPECT_FLOAT_EQ(NormalOf(2)->PickUpRate(), flag ? 0.0f : rate);
}

INSTANTIATE_TEST_SUITE_P(AbFlag, WarpFlagTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "AbFlagOn" : "AbFlagOff"); });

}  // namespace
