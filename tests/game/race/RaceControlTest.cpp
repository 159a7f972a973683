// Race control: runners from the runner list in their lanes, the race state's entry actions, the
// result on the broker exactly 1 s after Win or Lose (and once per race), and NPC retuning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaceFixture.h"
#include "engine/core/Time.h"
#include "engine/render/VirtualCamera.h"
#include "engine/rx/Broker.h"
#include "engine/rx/FrameStreams.h"
#include "game/race/manager/CameraManager.h"
#include "game/race/state/BaseState.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/Sdk.h"
#include "support/CaseName.h"

namespace {

// Stores each broker message with the frame it arrived on, so a test can check both what was
// published and exactly when. The callback writes into messages_ through this. Members are
// destroyed in reverse order of declaration, so broker_ has to stay declared after messages_ to go
// first.
class RaceControlTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        broker_ = engine::Broker::receive().subscribe([this](const std::string& t) {
            messages_.push_back({t, engine::Time::frame()});
        });
    }
    struct Message {
        std::string topic;
        int64_t frame;
    };
    std::vector<Message> messages_;
    engine::Disposable broker_;
};

// The three vectors run parallel to the entries of list, and the length of x is also the number of
// runners expected.
struct LaneCase {
    const char* list;
    std::vector<float> x;   // lane x per list entry
    std::vector<int> ids;   // character id per list entry
    std::vector<int> rows;  // Npc row per entry (0: the player)
};

class RunnerListTest : public RaceControlTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(RunnerListTest, RunnersTakeTheirLanesIdsAndRowsFromTheRunnerList) {
    const LaneCase& c = GetParam();
    // The list has to be replaced before BuildStage, which creates the runners from it.
    Stage(1)->NpcIdList = c.list;
    BuildStage(1);
    const auto& list = CharacterManager::I()->CharacterList;
    ASSERT_EQ(list.size(), c.x.size());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_NEAR(list[i]->transform().position().x, c.x[i], 1e-4f) << i;
        EXPECT_EQ(list[i]->Model->CharacterID, c.ids[i]);
        // The player's entry has no Npc row to compare, so NpcDto is read for the other runners
        // alone.
        if (c.rows[i] != 0) {
            EXPECT_EQ(list[i]->Model->NpcDto->Id, c.rows[i]);
        }
    }
    auto player = CharacterManager::I()->GetPlayerPresenter();
    ASSERT_TRUE(player);
    // The camera has to follow the player wherever the 0 stands in the list, for example in the
    // second lane for "2,0,2,3".
    EXPECT_EQ(objects_.cameras->_playingCam->follow,
              engine::Ref<engine::Transform>(player->transform().ref()));
}

// Lanes spread evenly from -7 to 7: four runners stand 14 / 3 = 4.667 apart, so the second is at
// -2.333. The player has id 0 in whatever place, and NPCs count up from 1 in list order, so the
// two entries of row 2 in "2,0,2,3" still get ids 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Lists, RunnerListTest,
    ::testing::Values(LaneCase{"0,3,5", {-7.0f, 0.0f, 7.0f}, {0, 1, 2}, {0, 3, 5}},
                      // an item that is not a number counts as row 1
                      LaneCase{"x,0", {-7.0f, 7.0f}, {1, 0}, {1, 0}},
                      // one lane lies at x = 0
                      LaneCase{"0", {0.0f}, {0}, {0}},
                      LaneCase{
                          "2,0,2,3", {-7.0f, -2.3333333f, 2.3333333f, 7.0f}, {1, 0, 2, 3}, {2, 0, 2, 3}}),
    [](const auto& info) { return testsupport::caseName(std::string("list ") + info.param.list); });

TEST_F(RaceControlTest, AnUnknownRowGivesARandomRowAndNoNamesLeftGivesNpcAndItsId) {
    Stage(1)->NpcIdList = "0,77,1";
    // Emptied before the build, since the runners get their names there; with none left, each NPC
    // is called "NPC" plus its character id.
    Db().Game.NpcName.Cache.clear();
    BuildStage(1);
    EXPECT_TRUE(ModelOf(1).NpcDto);
    EXPECT_NE(ModelOf(1).NpcDto->Id, 77);
    EXPECT_EQ(ModelOf(1).CharacterName, "NPC1");
    EXPECT_EQ(ModelOf(2).CharacterName, "NPC2");
}

TEST_F(RaceControlTest, ResultsArePublishedExactlyOneSecondLaterAndOnlyOncePerRace) {
    BuildStage(2);
    StartRace();
    // No frame runs between this reading and the Win below, so the message is due at won + 60, one
    // second at 60 frames per second.
    const int64_t won = engine::Time::frame();
    InGameManager::I()->SetInGameState(InGameState::Win);
    InGameManager::I()->SetInGameState(InGameState::Lose);  // a second result publishes nothing
    InGameManager::I()->SetInGameState(InGameState::Win);
    Frames(59);
    EXPECT_TRUE(messages_.empty());
    Frames(1);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].topic, "Clear");
    EXPECT_EQ(messages_[0].frame, won + 60);
    // Two more seconds, so that a late message from the repeated Lose or Win would show up.
    Frames(120);
    EXPECT_EQ(messages_.size(), 1u);
}

// The result's second is game time: a race frozen just after its result (an ad on screen)
// holds the message back for as long as it stands still.
TEST_F(RaceControlTest, AFrozenRaceHoldsItsResultBack) {
    BuildStage(2);
    StartRace();
    InGameManager::I()->SetInGameState(InGameState::Win);
    Frames(30);
    engine::Time::setTimeScale(0.0);  // from the next frame on
    Frames(120);
    EXPECT_TRUE(messages_.empty()) << "published while the race stood still";
    engine::Time::setTimeScale(1.0);
    // The 30 frames before the freeze still count: 30 + 29 = 59 is one short, and the next frame
    // completes the second.
    Frames(29);
    EXPECT_TRUE(messages_.empty());
    Frames(1);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].topic, "Clear");
}

TEST_F(RaceControlTest, ALossReachedOnTheGoalFieldPublishesGameOver) {
    BuildStage(2);
    StartRace();
    auto& npc = ModelOf(1);
    // Puts the NPC on the last field without driving it there; entering the next field from here
    // ends the race, and an NPC getting there first is a loss for the player.
    npc.SetFieldLevel(Course().LastFieldLevel());
    npc.GetState(CharacterStateType::Normal)->EnterNextField();
    EXPECT_EQ(InGameManager::I()->CurrentInGameState.value(), InGameState::Lose);
    Frames(60);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].topic, "GameOver");
}

TEST_F(RaceControlTest, AReloadWithinTheSecondPublishesNothing) {
    BuildStage(2);
    StartRace();
    InGameManager::I()->SetInGameState(InGameState::Win);
    engine::destroy(engine::ref(InGameManager::I()->gameObject()));
    // Runs well past frame 60, when the result would have been due had the manager lived.
    Frames(90);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(RaceControlTest, StartActionRunsEachTimeButTheStartEventOncePerOrder) {
    BuildStage(3);
    auto startEvents = [] {
        size_t n = 0;
        for (const auto& c : platform::sdk::recorder().calls())
            if (c.args.dump().find("Start:0003") != std::string::npos) ++n;
        return n;
    };
    // Taken as a baseline, so calls recorded before the first start don't affect the result.
    const size_t before = startEvents();
    StartRace();
    StartRace();
    EXPECT_EQ(Db().Player.PlayerInfo.Value()->LastSendStartOrderId, InGameManager::I()->Order()->Id);
    EXPECT_EQ(startEvents(), before + 1);
}

TEST_F(RaceControlTest, RetuningByFieldKeepsTheCountAndIgnoresMissingItemsAndRows) {
    BuildStage(3);  // content rows: "2,2,3", "2,2,3", "2,3,3"
    StartRace();
    auto& npc2 = ModelOf(2);
    npc2.SetBlockCount(70);
    auto characters = CharacterManager::I();
    // The argument picks the content row and the NPC's place picks the item in it: npc2 reads the
    // second item, 2 for field 0 and 3 for field 2.
    characters->UpdateAllNpcParameter(0);
    EXPECT_EQ(npc2.NpcDto->Id, 2);
    // A level past the last field has no content row, so the NPC keeps the row it had.
    characters->UpdateAllNpcParameter(Course().LastFieldLevel() + 1);
    EXPECT_EQ(npc2.NpcDto->Id, 2);
    characters->UpdateAllNpcParameter(2);
    EXPECT_EQ(npc2.NpcDto->Id, 3);
    EXPECT_EQ(npc2.LimitBlockCount, 80);
    // Retuning changes the limit to 80 but leaves the 70 blocks carried.
    EXPECT_EQ(npc2.BlockCount.value(), 70);

    Course().StageContentList[1].NpcIdList = "5";         // shorter than the NPCs
    Course().StageContentList[2].NpcIdList = "99,99,99";  // rows that do not exist
    // The single item reaches the first NPC alone; npc2 finds no second item and stays on row 3.
    characters->UpdateAllNpcParameter(1);
    EXPECT_EQ(ModelOf(1).NpcDto->Id, 5);
    EXPECT_EQ(npc2.NpcDto->Id, 3);
    characters->UpdateAllNpcParameter(2);
    EXPECT_EQ(ModelOf(3).NpcDto->Id, 3);
}

TEST_F(RaceControlTest, TheRaceFreezesAtTimeScaleZeroWhilePerFrameLogicRuns) {
    SetParameter("should_move_by_navmesh", 0.0f);
    BuildStage(3);
    StartRace();
    // Keeps the player steering forward throughout, so standing still can only come from the time
    // scale.
    engine::Input::setJoystickOverride({0.0f, 1.0f});
    Frames(5);
    engine::Time::setTimeScale(0.0);
    // The new scale applies from the next frame, so one frame passes before the resting position
    // is read.
    Frames(1);
    const float z = Runner(0)->transform().position().z;
    const double unscaled = engine::Time::unscaledTime();
    int ticks = 0;
    auto tick = engine::rx::everyUpdate().subscribe([&](int64_t) { ++ticks; });
    Frames(30);
    EXPECT_FLOAT_EQ(Runner(0)->transform().position().z, z);
    EXPECT_EQ(ticks, 30);
    // Unscaled time runs on through the freeze: 30 frames / 60 = 0.5 s.
    EXPECT_NEAR(engine::Time::unscaledTime() - unscaled, 0.5, 1e-9);
    engine::Time::setTimeScale(1.0);
    Frames(5);
    EXPECT_GT(Runner(0)->transform().position().z, z);
}

}  // namespace
