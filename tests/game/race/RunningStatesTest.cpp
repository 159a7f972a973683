// The running states: the start, block pick-ups by owner and rate, the fall, gimmick entry by
// kind, the field advance and the goal, the lane's ad flag, and the warp flag's end.
#include <gtest/gtest.h>

#include <cmath>

#include "RaceFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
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

class RunningStatesTest : public RaceFixture {
protected:
    // A block of `owner` laid next to nobody on the runner's field (not touched by anyone).
    engine::Ref<Block> LooseBlock(int owner) {
        auto& field = *Course().FieldList.front();
        return BlockManager::I()->CreateBlock(owner, 0, field.BlockRoot, {0.0f, 0.0f, -50.0f}, false);
    }
    engine::Ref<NormalState> NormalOf(int id) {
        return ModelOf(id).GetState(CharacterStateType::Normal).as<NormalState>();
    }
};

TEST_F(RunningStatesTest, RaceStartMovesEveryRunnerToNormalAndABoostStartsAboveTheLimit) {
    SetParameter("boost_start_block_count", 30);
    SetParameter("limit_block_count", 20);
    BuildStage(3);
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
        {"own block at the limit", 0, 100, 0},
    };
    for (const auto& c : cases) {
        player.SetBlockCount(c.startCount);
        auto block = LooseBlock(c.owner);
        normal->startRoutine(normal->EnterBlock(block));
        Frames(30);
        EXPECT_EQ(player.BlockCount.value(), c.startCount + c.gained) << c.what;
    }

    // An NPC gains a touched block only when its draw from 1 to 99 is within its rate.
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
    runner->transform().setPosition(
        {-8.5f, 0.0f, -1.5f});  // near the field's start: the knock-back is clamped
    model.SetBlockCount(5);
    const engine::Vec3 before = runner->transform().position();
    model.SetState(CharacterStateType::FallDown);
    EXPECT_EQ(model.BlockCount.value(), 0);
    Frames(59);
    EXPECT_EQ(model.CurrentStateType.value(), CharacterStateType::FallDown);
    Frames(1);
    EXPECT_EQ(model.CurrentStateType.value(), CharacterStateType::Normal);
    const engine::Vec3 after = runner->transform().position();
    const auto& field = *model.CurrentField;
    EXPECT_LE(glm::length(after - before), 2.0f + 1e-3f);
    EXPECT_GE(after.x, field.MinX);
    EXPECT_FLOAT_EQ(after.z, field.MinZ);
    EXPECT_TRUE(runner->getComponent<engine::CharacterController>()->enabled());
}

TEST_F(RunningStatesTest, AWarpDuringAFallLeavesTheControllerOnAndNoKnockBackRunning) {
    SetParameter("should_move_by_navmesh", 0.0f);
    BuildStage(3);
    StartRace();
    auto& npc = ModelOf(1);
    auto runner = Runner(1);
    npc.SetState(CharacterStateType::FallDown);
    Frames(15);  // the knock-back is under way
    npc.SetState(CharacterStateType::Void);
    npc.SetState(CharacterStateType::Normal);
    EXPECT_TRUE(runner->getComponent<engine::CharacterController>()->enabled());
    runner->transform().setPosition({3.0f, 0.0f, 6.0f});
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
    const GimmickType kind = gimmick->GimmickType;
    for (int k = 0; k <= 5; ++k) {
        gimmick->GimmickType = static_cast<GimmickType>(k);
        normal->EnterGimmick(gimmick);
        EXPECT_EQ(model.CurrentStateType.value(), CharacterStateType::Normal) << k;
    }
    gimmick->GimmickType = kind;
    normal->EnterGimmick(gimmick);
    EXPECT_EQ(model.CurrentStateType.value(), CharacterStateType::Ship);  // stage 3 opens with a ship
    EXPECT_EQ(model.CurrentShipGimmick, gimmick.as<ShipGimmick>());
}

TEST_F(RunningStatesTest, TheGoalFieldDecidesTheRaceOnceAndAfterwardsRunnersWaitInNormal) {
    BuildStage(2);  // no goal machine
    StartRace();
    auto& npc = ModelOf(1);
    auto& other = ModelOf(3);
    const int last = Course().LastFieldLevel();
    for (auto* m : {&npc, &other}) {
        m->SetFieldLevel(last);
        m->CurrentGimmick = m->MyGimmickList.back();
    }
    npc.GetState(CharacterStateType::Normal)->EnterNextField();
    EXPECT_EQ(npc.CurrentStateType.value(), CharacterStateType::Goal);
    EXPECT_EQ(InGameManager::I()->CurrentInGameState.value(), InGameState::Lose);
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
        m->CurrentGimmick->CreateAdsFlag();
        ASSERT_TRUE(m->CurrentGimmick->IsAdsFlag);
    }
    npc.GetState(CharacterStateType::Normal)->AdsFlagAction();
    EXPECT_FALSE(npc.CurrentGimmick->IsAdsFlag);
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    player.GetState(CharacterStateType::Normal)->AdsFlagAction();
    EXPECT_FALSE(player.CurrentGimmick->IsAdsFlag);
    EXPECT_FALSE(player.CurrentGimmick->_adsFlag->activeSelf());
    // The ad SDK is not started, so the interstitial fails and the race goes on.
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
}

class WarpFlagTest : public RunningStatesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WarpFlagTest, AWarpedNpcsFlagEndsWithItsNextNormalStartWhateverTheAbFlag) {
    const bool flag = GetParam();
    BuildStage(3);
    Service::ABTest()->SetIsWarpNpcPickupRateChange(flag);
    StartRace();
    auto& npc = ModelOf(2);
    const float rate = NormalOf(2)->PickUpRate();
    npc.SetWarpNpc(true);
    npc.SetBlockCount(npc.NpcDto->ResearchMinBlockCount);
    npc.SetState(CharacterStateType::Void);
    npc.SetState(CharacterStateType::Normal);
    EXPECT_FALSE(npc.IsWarpNpc());
    EXPECT_FLOAT_EQ(NormalOf(2)->PickUpRate(), flag ? 0.0f : rate);
}

INSTANTIATE_TEST_SUITE_P(AbFlag, WarpFlagTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "AbFlagOn" : "AbFlagOff"); });

}  // namespace
