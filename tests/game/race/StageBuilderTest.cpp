// The stage builder: fields along the course, a gimmick per lane at each field's end with its
// transfer, the goal, portal pairs, gates, tutorial arrows, template fallbacks and the baked mesh.
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "engine/nav/NavMesh.h"
#include "game/base/LogCapture.h"
#include "game/race/gimmick/BaseAfterGimmick.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/gimmick/BaseGoalGimmick.h"
#include "game/race/item/gate/GateItem.h"
#include "game/race/item/shortcut/ShortCutGimmick.h"
#include "game/race/stage/Field.h"

namespace {

// Each case first edits the in-memory content rows through Db(), Stage() or Rows(), then calls
// BuildStage once and reads the result from Course(). That order matters, because the builder
// turns the rows into fields and gimmicks during that call. No race is started, so the checks
// cover layout, ownership and visibility but not movement. GimmickList is flat, four lanes per
// field in field order: g[0] is lane zero of the first field and g[4] lane zero of the second. The
// goal field has no entries there.
class StageBuilderTest : public RaceFixture {};

TEST_F(StageBuilderTest, AStageWithoutRowsIsTheGoalFieldAlone) {
    Db().Game.StageContent.Cache.erase(
        std::remove_if(Db().Game.StageContent.Cache.begin(), Db().Game.StageContent.Cache.end(),
                       [](const StageContentDTO& r) { return r.StageId == 1; }),
        Db().Game.StageContent.Cache.end());
    BuildStage(1);
    ASSERT_EQ(Course().FieldList.size(), 1u);
    EXPECT_TRUE(Course().FieldList[0]->IsGoal);
    EXPECT_EQ(Course().FieldList[0]->transform().position(), engine::Vec3(0.0f, 0.0f, -2.0f));
    // The last field level is the index of the last field before the goal, so with the goal alone
    // at index 0 it comes out as -1. Callers must not use it as an index unchecked.
    EXPECT_EQ(Course().LastFieldLevel(), -1);
    EXPECT_TRUE(Course().GimmickList.empty());
}

// 10,000 content rows took 4.6 GB and no result in 300 s: a stage races at most its first 20,
// and says so.
TEST_F(StageBuilderTest, AStageRacesAtMostItsFirstTwentyContentRows) {
    // Taken by value: the pushes below can move the cache's storage, which would leave a reference
    // obtained through Rows dangling.
    const StageContentDTO row = *Rows(1).front();
    for (int i = 0; i < 40; ++i) {
        StageContentDTO more = row;
        // The copies keep stage 1's StageId, so all of them count toward it; only the ids differ,
        // 50000 to 50039.
        more.Id = 50000 + i;
        Db().Game.StageContent.Cache.push_back(more);
    }
    LogCapture log;
    BuildStage(1);
    EXPECT_EQ(Course().StageContentList.size(), 20u);
    EXPECT_EQ(Course().FieldList.size(), 21u);  // and the goal
    EXPECT_TRUE(Course().FieldList.back()->IsGoal);
    // 42 is the two rows the stage already has plus the 40 added above. The capture is created
    // before the build so that it sees this message.
    EXPECT_NE(log.Take().find("stage 1 has 42 stage_content rows; only the first 20 are raced"),
              std::string::npos);
}

TEST_F(StageBuilderTest, FieldsFollowLaneZerosGimmickAndTransferRaisedByTheirHeights) {
    BuildStage(2);  // rows: field 2 + elevator + gondola, field 1 + mowing; no goal machine
    const auto& fields = Course().FieldList;
    ASSERT_EQ(fields.size(), 3u);
    const auto& g = Course().GimmickList;
    ASSERT_EQ(g.size(), 8u);  // two fields by four lanes
    auto* first = fields[0].get();
    auto* elevator = g[0].get();
    ASSERT_TRUE(elevator->AfterGimmick);
    const engine::Vec3 f1 = fields[1]->transform().position();
    // The course starts at z = -2, where a lone goal field also stands. Depths add up in driving
    // order: field, gimmick, transfer.
    EXPECT_FLOAT_EQ(f1.z, -2.0f + first->Depth + elevator->Depth + elevator->AfterGimmick->Depth);
    EXPECT_FLOAT_EQ(f1.y, elevator->Height + elevator->AfterGimmick->Height);
    // The transfer stands at the gimmick's end, raised by its height.
    const engine::Vec3 a = elevator->AfterGimmick->transform().position();
    EXPECT_FLOAT_EQ(a.z, elevator->transform().position().z + elevator->Depth);
    EXPECT_FLOAT_EQ(a.y, elevator->Height);
    // Without a transfer the goal field starts where the mowing machine ends.
    auto* mowing = g[4].get();
    EXPECT_FALSE(mowing->AfterGimmick);
    EXPECT_FLOAT_EQ(fields[2]->transform().position().z, mowing->transform().position().z + mowing->Depth);
    EXPECT_FALSE(Course().GoalGimmick);
}

TEST_F(StageBuilderTest, LanesOwnersAndArrowsFollowTheRunnerList) {
    // A 0 in the list marks the player's lane and the other entries are NPCs, whose ids run 1, 2,
    // 3 in lane order whatever the entry says. So "1,1,0,1" gives the owners 1, 2, 0, 3.
    Stage(1)->NpcIdList = "1,1,0,1";
    BuildStage(1);  // stage number 3 is past the arrow limit of 2
    EXPECT_TRUE(Course().TutorialArrows().empty());
    const auto& g = Course().GimmickList;
    // Four lanes spread evenly from -7 to 7, a step of 14 / 3: -7 + 4.6667 = -2.3333.
    const float xs[] = {-7.0f, -2.3333333f, 2.3333333f, 7.0f};
    const int owners[] = {1, 2, 0, 3};
    for (int lane = 0; lane < 4; ++lane) {
        EXPECT_NEAR(g[lane]->transform().position().x, xs[lane], 1e-4f);
        EXPECT_EQ(g[lane]->CharacterID, owners[lane]);
    }
}

// Arrows up to and including the stage number "show_tutorial_arrow_stage" (2 shipped).
class TutorialArrowTest : public StageBuilderTest, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialArrowTest, TutorialArrowsMarkOnlyThePlayersLaneWithinTheLimit) {
    const int stageNum = GetParam();
    // The player's stage number varies while the stage built stays the same, so a change in the
    // arrow count can come only from the limit.
    Db().Player.PlayerInfo.Cache.front().CurrentStageNum = stageNum;
    BuildStage(1);
    const auto& arrows = Course().TutorialArrows();
    // One arrow per content row, none for the goal field. Past the limit the list is empty and the
    // loop below checks nothing.
    ASSERT_EQ(arrows.size(), stageNum <= 2 ? Rows(1).size() : 0u);
    auto player = CharacterManager::I()->GetPlayerPresenter();
    for (const auto& arrow : arrows)
        EXPECT_NEAR(arrow->transform().position().x, player->transform().position().x, 1e-4f);
}

// Below the limit, exactly at it, and the first number past it.
INSTANTIATE_TEST_SUITE_P(StageNumbers, TutorialArrowTest, ::testing::Values(1, 2, 3));

TEST_F(StageBuilderTest, ShortCutChoosesTheRightPairAndHidesTheLeft) {
    // The value 2 picks the right-hand pair. A pair spans two fields: the entry stands on the
    // row's own field and the exit on the next one.
    Rows(1)[0]->IsShowShortcut = 2;
    Rows(1).back()->IsShowShortcut = 1;  // its pair would lead into the goal field
    BuildStage(1);
    auto& f0 = *Course().FieldList[0];
    auto& f1 = *Course().FieldList[1];
    // Both sides exist on the field; this pointer names the chosen one and stays null when there
    // is no portal, so it is checked apart from the active flags.
    EXPECT_EQ(f0.EntryShortCutGimmick, f0.EntryShortCutGimmickR);
    EXPECT_EQ(f1.ExitShortCutGimmick, f1.ExitShortCutGimmickR);
    EXPECT_TRUE(f0.EntryShortCutGimmickR->gameObject().activeSelf());
    EXPECT_TRUE(f1.ExitShortCutGimmickR->gameObject().activeSelf());
    EXPECT_FALSE(f0.EntryShortCutGimmickL->gameObject().activeSelf());
    EXPECT_FALSE(f1.ExitShortCutGimmickL->gameObject().activeSelf());
    // No portal leads into the goal field, though the last row asks for one.
    EXPECT_FALSE(f1.EntryShortCutGimmick);
    EXPECT_FALSE(f1.EntryShortCutGimmickL->gameObject().activeSelf());
    EXPECT_FALSE(Course().FieldList.back()->ExitShortCutGimmick);
}

TEST_F(StageBuilderTest, OnlyGatesWithAMeaningfulOperandShow) {
    auto* row = Rows(1)[0];
    // Adding 0, multiplying by 1 and dividing by 1 leave a block count as it was, so those gates
    // stay hidden. Only the minus gate, with 4, changes anything.
    row->PlusGateValue = 0;
    row->MinusGateValue = 4;
    row->MultGateRate = 1.0f;
    row->DividedGateValue = 1;
    BuildStage(1);
    int shown = 0;
    for (const auto& child : Course().FieldList[0]->_gateItemRoot->children()) {
        auto gate = child->gameObject().getComponent<GateItem>();
        ASSERT_TRUE(gate);
        const bool active = child->gameObject().activeSelf();
        shown += active;
        EXPECT_EQ(active, gate->GateType() == GateItemType::Minus);
        if (gate->GateType() == GateItemType::Minus) {
            EXPECT_EQ(gate->Value(), 4);
        }
    }
    // The total also catches a root without children, for which the loop would pass without
    // checking anything.
    EXPECT_EQ(shown, 1);
}

TEST_F(StageBuilderTest, UnknownTemplateNamesFallBackToTheirKindsDefault) {
    Db().Game.Field.Cache.push_back(FieldDTO{});
    Db().Game.Field.Cache.back().Id = 70;
    Db().Game.Field.Cache.back().Name = "NoSuchField";
    Db().Game.Gimmick.Cache.push_back(GimmickDTO{});
    Db().Game.Gimmick.Cache.back().Id = 70;
    Db().Game.Gimmick.Cache.back().Name = "../Escape";
    // The ids resolve to the rows added above, so it is the lookup of the template by name that
    // fails, not the lookup of the row.
    Rows(1)[0]->FieldId = 70;
    Rows(1)[0]->GimmickId = 70;
    engine::log::setEnabled(true);
    LogCapture log;
    BuildStage(1);
    const std::string text = log.Take();
    EXPECT_NE(text.find("Fields/NoSuchField"), std::string::npos);
    // A fallback replaces the template but drops no row: the course keeps one field per row plus
    // the goal.
    EXPECT_EQ(Course().FieldList.size(), Rows(1).size() + 1);
    EXPECT_FLOAT_EQ(Course().FieldList[0]->Depth, 32.0f);  // the default field, FieldMedium
    EXPECT_EQ(Course().GimmickList[0]->GimmickType, GimmickType::BridgeOnly);
}

TEST_F(StageBuilderTest, TheMeshCoversEveryFieldAndTheGoalMachineStandsBehindTheGoal) {
    BuildStage(3);
    for (const auto& f : Course().FieldList) {
        // A field's position is its near edge, so the centre lies half its depth further along z.
        const engine::Vec3 centre = f->transform().position() + engine::Vec3(0.0f, 0.0f, f->Depth / 2.0f);
        // The height check below needs a hit to read, and it shows that the mesh lies at this
        // field's own level, including fields raised by earlier machines.
        auto hit = engine::NavMesh::samplePosition(centre, 0.5f);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->position.y, centre.y, 0.15f);
    }
    ASSERT_TRUE(Course().GoalGimmick);
    const auto& goal = *Course().FieldList.back();
    EXPECT_FLOAT_EQ(Course().GoalGimmick->transform().position().z,
                    goal.transform().position().z + goal.Depth);
}

}  // namespace
