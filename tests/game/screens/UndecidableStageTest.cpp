// A stage of the master data whose race could never end is not raced: the scene says why in one
// log line and races the first stage that can end, and Start leads into a race a player can win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InGameFixture.h"
#include "game/base/LogCapture.h"
#include "game/data/model/DBModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/stage/StageManager.h"

namespace {

using namespace ingame_test;

struct Broken {
    const char* what;
    std::string npcIdList;  // empty: the stage keeps its runners and loses its fields
    const char* why;
};

class UndecidableStageTest : public InGameTest, public ::testing::WithParamInterface<Broken> {
protected:
    void ChangeMaster() override {
        const int stageId = remoteGame_.StageOrder.Cache.front().StageId;
        for (auto& stage : remoteGame_.Stage.Cache)
            if (stage.Id == stageId && !GetParam().npcIdList.empty()) stage.NpcIdList = GetParam().npcIdList;
        if (GetParam().npcIdList.empty())
            std::erase_if(remoteGame_.StageContent.Cache,
                          [stageId](const auto& row) { return row.StageId == stageId; });
        broken_ = stageId;
    }
    int broken_ = 0;
};

TEST_P(UndecidableStageTest, AnotherStageIsRacedInItsPlace) {
    LogCapture log;
    LoadInGame();
    const std::string said = log.Take();
    ASSERT_TRUE(Stage().NowStageDTO);
    const int instead = Stage().NowStageDTO->Id;
    EXPECT_NE(instead, broken_);
    EXPECT_NE(said.find("in-game: the race of stage " + std::to_string(broken_) + " cannot be decided: " +
                        GetParam().why + "; stage " + std::to_string(instead) + " is raced instead"),
              std::string::npos)
        << said;
    ASSERT_TRUE(CharacterManager::I()->GetPlayerPresenter()) << "the player has a lane";
    EXPECT_GE(StageManager::I()->FieldList.size(), 2u) << "there is a field before the goal";

    Tap(Home()->_startBtn);
    EXPECT_EQ(RaceState(), InGameState::Playing);
    auto rivals = CharacterManager::I()->CharacterList;
    std::erase(rivals, CharacterManager::I()->GetPlayerPresenter());
    ASSERT_FALSE(rivals.empty());
    std::vector<float> start;
    for (const auto& r : rivals) start.push_back(r->transform().position().z);
    Frames(120);
    for (size_t i = 0; i < rivals.size(); ++i)
        EXPECT_GT(rivals[i]->transform().position().z, start[i] + 1.0f) << "rival " << i << " runs";

    // The stand-in is the stage of this scene: a reload races it again.
    LoadInGame();
    EXPECT_EQ(Stage().NowStageDTO->Id, instead);
}

INSTANTIATE_TEST_SUITE_P(Stages, UndecidableStageTest,
                         ::testing::Values(Broken{"NoPlayerLane", "1,2,3",
                                                  "its runner list \"1,2,3\" has no lane for the player (0)"},
                                           Broken{"NoField", "",
                                                  "it has no content row, only the goal field"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
