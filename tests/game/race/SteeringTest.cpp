// Steering and NPC AI: the joystick's dead zone, runner-against-runner falls by block count,
// warps of lagging NPCs (their draw, their place, their skips), NPC wander points, and an NPC
// reaching its machine over the baked mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "RaceFixture.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "game/race/block/BlockManager.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/stage/Field.h"
#include "game/race/state/BaseState.h"
#include "game/race/state/NormalState.h"
#include "game/race/steering/CharacterCollider.h"
#include "game/race/steering/CharacterInput.h"
#include "game/race/steering/NPCCaller.h"
#include "game/race/view/CharacterView.h"

namespace {

class SteeringTest : public RaceFixture {
protected:
    NPCCaller Caller() { return NPCCaller(Runner(0)->Model); }
    // The farthest runner `id` gets (floor plan) from where it stands, over the next frames.
    float FarthestWithin(int id, int frames) {
        const engine::Vec3 from = Runner(id)->transform().position();
        float farthest = 0.0f;
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            const engine::Vec3 p = Runner(id)->transform().position();
            farthest = std::max(farthest, std::hypot(p.x - from.x, p.z - from.z));
        }
        return farthest;
    }
};

TEST_F(SteeringTest, AnyDeflectionAboveTheDeadZoneIsFullSpeed) {
    BuildStage(3);
    auto input = ModelOf(0).Input;
    struct Case {
        engine::Vec2 stick;
        engine::Vec2 steer;
    };
    const Case cases[] = {{{0.0f, 0.3f}, {0.0f, 1.0f}},
                          {{0.6f, 0.8f}, {0.6f, 0.8f}},
                          {{0.0f, 9e-6f}, {0.0f, 0.0f}},
                          {{0.0f, 0.0f}, {0.0f, 0.0f}},
                          {{std::nanf(""), 0.5f}, {0.0f, 0.0f}},
                          {{0.0f, std::numeric_limits<float>::infinity()}, {0.0f, 0.0f}},
                          {{-std::numeric_limits<float>::infinity(), 1.0f}, {0.0f, 0.0f}}};
    for (const auto& c : cases) {
        engine::Input::setJoystickOverride(c.stick);
        const engine::Vec2 v = input->GetInput();
        EXPECT_NEAR(v.x, c.steer.x, 1e-5f);
        EXPECT_NEAR(v.y, c.steer.y, 1e-5f);
    }
    // A broken reading in the race leaves the runner standing and steerable afterwards.
    StartRace();
    engine::Input::setJoystickOverride({std::nanf(""), std::nanf("")});
    Frames(5);
    const engine::Vec3 before = Runner(0)->transform().position();
    engine::Input::setJoystickOverride({0.0f, 1.0f});
    Frames(30);
    const engine::Vec3 after = Runner(0)->transform().position();
    const engine::Vec3 facing = Runner(0)->transform().forward();
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.z) && std::isfinite(facing.x)) << after.x;
    EXPECT_GT(after.z, before.z + 1.0f);
}

TEST_F(SteeringTest, TheRunnerWithFewerBlocksFallsAndEqualCountsChangeNothing) {
    BuildStage(3);
    StartRace();
    auto collider = Runner(0)->View()->SkinRoot->gameObject().getComponent<CharacterCollider>();
    struct Case {
        int mine, theirs;
        CharacterStateType me, them;
    };
    const Case cases[] = {
        {5, 5, CharacterStateType::Normal, CharacterStateType::Normal},
        {3, 8, CharacterStateType::FallDown, CharacterStateType::Normal},
        {9, 2, CharacterStateType::Normal, CharacterStateType::FallDown},
    };
    for (const auto& c : cases) {
        // Both runners start the case in Normal, and the counts are set afterwards because a fall
        // has emptied the loser's.
        for (int id : {0, 1}) ModelOf(id).SetState(CharacterStateType::Normal);
        ModelOf(0).SetBlockCount(c.mine);
        ModelOf(1).SetBlockCount(c.theirs);
        // One call from the player's side settles the outcome for both runners, whichever of them
        // has fewer blocks.
        collider->Attack(Runner(1));
        EXPECT_EQ(ModelOf(0).CurrentStateType.value(), c.me) << c.mine << " vs " << c.theirs;
        EXPECT_EQ(ModelOf(1).CurrentStateType.value(), c.them) << c.mine << " vs " << c.theirs;
        // A fall lasts 60 frames, so 70 carry the loser past its end before the next case.
        Frames(70);
    }
}

TEST_F(SteeringTest, RunnersMeetingOnTheFieldFallByTheirTriggers) {
    BuildStage(3);
    StartRace();
    Frames(2);
    ModelOf(0).SetBlockCount(10);
    ModelOf(1).SetBlockCount(1);
    const engine::Vec3 at = Runner(0)->transform().position();
    // The agent is warped instead of the transform being set, so its own position on the mesh
    // moves too. At 0.3 units apart the triggers overlap, and the fall has to come from them.
    Runner(1)->getComponent<engine::NavAgent>()->warp(at + engine::Vec3(0.3f, 0.0f, 0.0f));
    Frames(2);
    EXPECT_EQ(ModelOf(1).CurrentStateType.value(), CharacterStateType::FallDown);
    EXPECT_EQ(ModelOf(0).CurrentStateType.value(), CharacterStateType::Normal);
}

TEST_F(SteeringTest, AWarpLandsTheNpcBesideThePlayerInsideTheFieldWithItsAdvantage) {
    BuildStage(3);  // warp advantages "8,10,12"; NPC rows 2, 2, 3
    StartRace();
    auto& player = ModelOf(0);
    player.SetFieldLevel(1);
    // The caller needs the player on field 1 in all respects, so the level, the field reference
    // and the place are each moved.
    player.CurrentField = Course().FieldList[1];
    Runner(0)->getComponent<engine::NavAgent>()->warp(Course().FieldList[1]->transform().position() +
                                                      engine::Vec3(-1, 0, 8));
    // At a chance of 1 the draw cannot refuse, so all three NPCs are warped.
    for (int id = 1; id <= 3; ++id) ModelOf(id).NpcDto->ChaseProbability = 1.0f;
    auto caller = Caller();
    caller.TryCall();
    const auto& field = *Course().FieldList[1];
    for (int id = 1; id <= 3; ++id) {
        auto& npc = ModelOf(id);
        SCOPED_TRACE(id);
        EXPECT_EQ(npc.FieldLevel.value(), 1);
        EXPECT_EQ(npc.CurrentStateType.value(), CharacterStateType::Normal);
        // The advantages are handed out in runner order: 8 for runner 1, 10 for runner 2, 12 for
        // runner 3, on top of the player's 0 blocks.
        EXPECT_EQ(npc.BlockCount.value(), 8 + 2 * (id - 1));
        EXPECT_FALSE(npc.IsWarpNpc());  // cleared by the Normal start that ends the warp
        const engine::Vec3 p = Runner(id)->transform().position();
        // 4 x id units on the far side of a player at x < 0, kept inside the field's bounds.
        EXPECT_NEAR(p.x, std::min(4.0f * id, field.MaxX), 0.6f);
        EXPECT_GE(p.z, field.MinZ);
        EXPECT_TRUE(engine::NavMesh::samplePosition(p, 0.3f));
        // Its lane gimmick of the field skipped is cleared.
        EXPECT_FALSE(npc.MyGimmickList[0]->EndTransform->gameObject().activeSelf());
    }
}

// A rival's path is dropped whenever it leaves Normal; back in Normal it must choose again,
// not wait to come near the destination of its last stint.
TEST_F(SteeringTest, ARivalBackInNormalAfterAFallOrAWarpMovesAgainWithinASecond) {
    BuildStage(3);
    StartRace();
    Frames(60);  // every rival has chosen where to go
    auto& npc = ModelOf(1);
    npc.SetState(CharacterStateType::FallDown);
    ASSERT_TRUE(RunUntil([&] { return npc.CurrentStateType.value() == CharacterStateType::Normal; }, 70));
    EXPECT_GT(FarthestWithin(1, 60), 0.25f) << "after a fall";

    auto& player = ModelOf(0);
    player.SetFieldLevel(1);
    player.CurrentField = Course().FieldList[1];
    ModelOf(2).NpcDto->ChaseProbability = 1.0f;
    ASSERT_EQ(Caller().TryCallByBlockCount(2, 5), 1);
    EXPECT_EQ(ModelOf(2).CurrentStateType.value(), CharacterStateType::Normal);
    EXPECT_GT(FarthestWithin(2, 60), 0.25f) << "after a warp";
}

// An NPC at its block limit that may not go to its machine yet (here: no lead allowed) can take
// none of the blocks it would head for; it wanders over the field instead of standing on the
// nearest one (whole races showed NPCs of the shipped rows held so for the rest of the race).
TEST_F(SteeringTest, ARivalAtItsBlockLimitKeptFromItsMachineWandersTheField) {
    BuildStage(3);
    auto& npc = ModelOf(1);
    npc.NpcDto->NextGimmickMoveLimit = 0;
    npc.NpcDto->ResearchNearBlockCount = 1;
    npc.NpcDto->ResearchFarBlockCount = 1;
    npc.LimitBlockCount = 3;
    npc.SetBlockCount(3);
    StartRace();
    Frames(60);
    for (int window = 0; window < 4; ++window) EXPECT_GT(FarthestWithin(1, 150), 0.5f) << "window " << window;
    EXPECT_EQ(npc.CurrentStateType.value(), CharacterStateType::Normal);
}

TEST_F(SteeringTest, WarpDrawsFollowTheChanceAndSkipTargetsNotAhead) {
    BuildStage(3);
    StartRace();
    auto& player = ModelOf(0);
    player.SetFieldLevel(1);
    auto caller = Caller();
    ModelOf(1).NpcDto->ChaseProbability = 0.0f;
    // The return value is the number of NPCs warped. With no chance at all it is 0 and the NPC's
    // level must not have moved.
    EXPECT_EQ(caller.TryCallByBlockCount(1, 5), 0);
    EXPECT_EQ(ModelOf(1).FieldLevel.value(), 0);
    ModelOf(1).NpcDto->ChaseProbability = 1.0f;
    EXPECT_EQ(caller.TryCallByBlockCount(1, 5), 1);
    EXPECT_EQ(ModelOf(1).FieldLevel.value(), 1);
    // Not behind the player: not considered.
    EXPECT_EQ(caller.TryCallByBlockCount(1, 5), 0);

    // On the last field before the goal the target is the field before it, which the NPC has
    // reached already: skipped before it starts, no Void, no warp counted.
    const int last = Course().LastFieldLevel();
    // Here the player stands one level above the NPC, so being behind is not enough for a warp:
    // the target must also lie ahead of the NPC.
    player.SetFieldLevel(last);
    auto& npc = ModelOf(2);
    npc.NpcDto->ChaseProbability = 1.0f;
    npc.SetFieldLevel(last - 1);
    int voids = 0;
    // The subscription skips the current value, so the counter sees only changes made from here
    // on.
    auto sub = npc.CurrentStateType.subscribeSkipCurrent(
        [&](const CharacterStateType& t) { voids += t == CharacterStateType::Void; });
    EXPECT_EQ(caller.TryCallByBlockCount(2, 5), 0);
    EXPECT_EQ(voids, 0);
    EXPECT_EQ(npc.FieldLevel.value(), last - 1);
}

TEST_F(SteeringTest, AShortAdvantageListWarpsTheNpcsPastItsEndWithNoBlocks) {
    BuildStage(3);
    // Each of the three thresholds is 1, so one block triggers all three warps together, while the
    // advantage list has a single entry. Runner 1 gets 6 blocks; runners 2 and 3 find no entry and
    // get 0.
    Course().StageContentList[1].WarpNpcBlockCountList = "1,1,1";
    Course().StageContentList[1].WarpNpcAdvantage = "6";
    StartRace();
    auto& player = ModelOf(0);
    player.SetFieldLevel(1);
    player.CurrentField = Course().FieldList[1];
    // The player is in Normal already, so it leaves through Void to make the state start again on
    // field 1.
    player.SetState(CharacterStateType::Void);
    player.SetState(CharacterStateType::Normal);  // a new stint reads the field's lists
    for (int id = 1; id <= 3; ++id) ModelOf(id).NpcDto->ChaseProbability = 1.0f;
    auto state = player.GetState(CharacterStateType::Normal).as<NormalState>();
    ASSERT_TRUE(state);
    // Touching one neutral block counts toward every entry of the list.
    auto block = BlockManager::I()->CreateBlock(4, 1, Course().FieldList[1]->BlockRoot,
                                                Runner(0)->transform().position(), false);
    Frames(5);
    (void)block;
    EXPECT_EQ(ModelOf(1).FieldLevel.value(), 1);
    EXPECT_EQ(ModelOf(1).BlockCount.value(), 6);
    EXPECT_EQ(ModelOf(2).FieldLevel.value(), 1);
    EXPECT_EQ(ModelOf(2).BlockCount.value(), 0);
    EXPECT_EQ(ModelOf(3).BlockCount.value(), 0);
}

TEST_F(SteeringTest, WanderPointsLieOnTheFieldsOwnWalkableSurface) {
    BuildStage(4);  // its second field is raised by the first row's machines
    const int level = 1;
    const auto& field = *Course().FieldList[level];
    // The height is taken from the field and not assumed to be 0: a point found on a lower surface
    // would fail the check.
    const float y = field.transform().position().y;
    // The points are random, so thirty are drawn to give a stray one a chance to appear.
    for (int i = 0; i < 30; ++i) {
        const engine::Vec3 p = field.GetRandomPosition();
        EXPECT_NEAR(p.y, y, 0.2f);
        EXPECT_GE(p.x, field.MinX - 0.5f);
        EXPECT_LE(p.x, field.MaxX + 0.5f);
        EXPECT_GE(p.z, field.MinZ - 0.5f);
        // The far edge gets no slack, unlike the other three: a wander point must not lie past the
        // field's end.
        EXPECT_LE(p.z, field.MaxZ);
    }
}

TEST_F(SteeringTest, AnNpcWithEnoughBlocksWalksTheMeshToItsMachineAndEntersIt) {
    BuildStage(3);
    StartRace();
    auto& npc = ModelOf(1);
    // The full research count removes the need to gather, so the NPC can head for its machine.
    npc.SetBlockCount(npc.NpcDto->ResearchMaxBlockCount);
    ASSERT_TRUE(
        RunUntil([&] { return npc.CurrentStateType.value() != CharacterStateType::Normal; }, 60 * 20));
    EXPECT_EQ(npc.CurrentStateType.value(), CharacterStateType::Ship);
}

// The rubber band: an NPC with the blocks for its machine heads for it only while it is less than
// its row's NextGimmickMoveLimit fields ahead of the player; exactly that far ahead it keeps to
// its field.
TEST_F(SteeringTest, AnNpcExactlyTheMoveLimitAheadDoesNotHeadForItsMachine) {
    BuildStage(3);
    StartRace();
    Frames(2);
    auto& npc = ModelOf(1);
    auto agent = Runner(1)->getComponent<engine::NavAgent>();
    ASSERT_TRUE(agent && agent->enabled());
    npc.NpcDto->NextGimmickMoveLimit = 1;
    struct Case {
        int ahead;
        bool toMachine;
    };
    for (const Case& c : {Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.ahead);
        npc.SetState(CharacterStateType::Void);
        npc.SetFieldLevel(c.ahead);
        npc.CurrentField = Course().FieldList[static_cast<size_t>(c.ahead)];
        npc.CurrentGimmick = npc.MyGimmickList[static_cast<size_t>(c.ahead)];
        npc.SetBlockCount(npc.NpcDto->ResearchMaxBlockCount);
        // In Void the agent is off: placed so, it snaps to the mesh when Normal switches it on.
        const engine::Vec3 field = npc.CurrentField->transform().position();
        Runner(1)->transform().setPosition({-2.0f, field.y, field.z + 4.0f});
        npc.SetState(CharacterStateType::Normal);
        ASSERT_NEAR(Runner(1)->transform().position().z, field.z + 4.0f, 0.5f);
        Frames(3);
        const engine::Vec3 start = npc.CurrentGimmick->StartTransform->position();
        const float off = std::hypot(agent->destination().x - start.x, agent->destination().z - start.z);
        if (c.toMachine)
            EXPECT_LT(off, 1.0f);
        else
            EXPECT_GT(off, 1.0f);
    }
}

TEST_F(SteeringTest, NoMeshPathLeadsFromOneFieldToTheNext) {
    BuildStage(3);
    StartRace();
    auto agent = Runner(1)->getComponent<engine::NavAgent>();
    ASSERT_TRUE(agent->isOnNavMesh());
    const engine::Vec3 next = Course().FieldList[1]->transform().position() + engine::Vec3(0, 0, 5);
    // The target itself lies on the mesh and the agent does too, so the refusal below can only
    // mean that no path joins the two fields.
    EXPECT_TRUE(engine::NavMesh::samplePosition(next, 1.0f));
    EXPECT_FALSE(agent->setDestination(next));
}

}  // namespace
