// The race rows on a race of the shipped master data: the race half of "InGame" built in a scene
// of that name, the player driven by racesim's built-in player.
#include <string>

#include "DebugMenuFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/rx/Broker.h"
#include "game/debugmenu/menus/InGame.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/scene/InGameRaceScene.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/StageManager.h"
#include "game/services/progress/StageService.h"
#include "tools/player/DefaultPlayer.h"

namespace {

// Runs the race rows of the debug menu against a race built from the master data and stepped frame
// by frame. Race registers a scene whose builder sets up the stage, loads it and switches the race
// to Playing; the tests then use a row and read the runners' models through CharacterManager. The
// rows that move or fill runners act only in a scene named "InGame", so the same race under
// another name serves as the counter-case. The result rows need no race and are checked by the
// messages they publish.
class RaceRowsTest : public DebugMenuFixture {
protected:
    // Builds the race of `stageId` as the "InGame" scene and starts it, the built-in player at the
    // joystick.
    void Race(int stageId, const std::string& npcs = {}, const std::string& scene = "InGame") {
        // The builder runs at the load and not here, so it keeps its own copies of the id and the
        // NPC list.
        engine::SceneRegistry::add(scene, [stageId, npcs](engine::Scene&) {
            tools::racesim::CreateFrameworkManagers();
            engine::GameObject::create("DefaultPlayer")->addComponent<tools::player::DefaultPlayer>();
            game::race::BuildInGameRace();
            StageDTO stage;
            for (const auto& s : Db().Game.Stage.Cache)
                if (s.Id == stageId) stage = s;
            // An empty string keeps the stage's own NPCs; "0" gives a race with the player alone.
            if (!npcs.empty()) stage.NpcIdList = npcs;
            StageOrderDTO order;
            for (const auto& o : Db().Game.StageOrder.Cache)
                if (o.StageId == stageId) {
                    order = o;
                    // The first order that names the stage is used, whereas the stage loop above
                    // keeps the last match.
                    break;
                }
            Service::Stage()->NowStageDTO = stage;
            game::race::SetUpRace(order, stage);
        });
        engine::Scenes::load(scene);
        app_->step();
        // The managers belong to the built scene, so this check comes after the step and before
        // their first use.
        ASSERT_TRUE(StageManager::I() && CharacterManager::I());
        InGameManager::I()->SetInGameState(InGameState::Playing);
    }
    static CharacterPresenter& Player() { return *CharacterManager::I()->GetPlayerPresenter(); }
    static StageManager& Course() { return *StageManager::I(); }
    // Defined by exclusion: a state other than these three counts as being in a machine, so a
    // state added later would count too unless it is listed here.
    static bool InMachine(const CharacterModel& m) {
        const auto s = m.CurrentStateType.value();
        return s != CharacterStateType::Normal && s != CharacterStateType::Ready &&
               s != CharacterStateType::FallDown;
    }
    // The runner stands on the last field before the goal, running, with its lane's machine there
    // and every machine it skipped cleared.
    static void ExpectOnLastField(CharacterPresenter& runner, const std::string& who) {
        const CharacterModel& m = *runner.Model;
        // One index serves the field list and the runner's gimmick list, so the two have to run in
        // step.
        const int last = Course().LastFieldLevel();
        EXPECT_EQ(m.FieldLevel.value(), last) << who;
        EXPECT_EQ(m.CurrentField, Course().FieldList[static_cast<size_t>(last)]) << who;
        EXPECT_EQ(m.CurrentGimmick, m.MyGimmickList[static_cast<size_t>(last)]) << who;
        EXPECT_EQ(m.CurrentStateType.value(), CharacterStateType::Normal) << who;
        for (int i = 0; i < last; ++i)
            EXPECT_TRUE(m.MyGimmickList[static_cast<size_t>(i)]->IsComplete) << who << ": lane gimmick " << i;
        const engine::Vec3 field = m.CurrentField->transform().position();
        const engine::Vec3 at = runner.transform().position();
        // Accepts from the field's z to 2 past it: with the field at z 40, anything from 40 to 42.
        EXPECT_NEAR(at.z, field.z + 1.0f, 1.0f) << who;
        EXPECT_NEAR(at.y, field.y, 0.5f) << who;
    }
};

TEST_F(RaceRowsTest, ThePlayerTakenOutOfAMachineRunsOnTheLastField) {
    Race(3);
    // With a single field the last one would also be the first, and the move would show nothing.
    ASSERT_GE(Course().LastFieldLevel(), 1);
    // Into the first field's machine.
    ASSERT_TRUE(RunUntil([] { return InMachine(*Player().Model); }, 60 * 60))
        << "the player reached no machine";

    UseRow(InGameMenu, "プレイヤーを最後のフィールドに移動させる");
    ExpectOnLastField(Player(), "player");
    // The machine it left does not take it back: two seconds on, it still runs on that field.
    const float fieldZ = Player().Model->CurrentField->transform().position().z;
    Frames(120);
    EXPECT_GE(Player().Model->FieldLevel.value(), Course().LastFieldLevel());
    EXPECT_GE(Player().transform().position().z, fieldZ - 0.5f);
}

TEST_F(RaceRowsTest, TheNpcRowFillsTheFirstNpcAndMovesItAndTheSkinRowFillsThePlayer) {
    Race(3);
    Frames(30);
    CharacterPresenter* npc = nullptr;
    for (const auto& r : CharacterManager::I()->CharacterList)
        if (!r->Model->IsPlayer) {
            npc = r.get();
            break;
        }
    ASSERT_TRUE(npc);
    UseRow(InGameMenu, "NPCを最後のフィールドに移動させる");
    EXPECT_EQ(npc->Model->BlockCount.value(), npc->Model->LimitBlockCount);
    ExpectOnLastField(*npc, "npc");
    EXPECT_EQ(Player().Model->FieldLevel.value(), 0);

    UseRow(InGameMenu, "スキン最大にする");
    EXPECT_EQ(Player().Model->BlockCount.value(), Player().Model->LimitBlockCount);
    EXPECT_EQ(Player().Model->FieldLevel.value(), 0);
}

TEST_F(RaceRowsTest, OnAStageWithoutNpcsTheNpcRowDoesNothing) {
    Race(3, "0");
    ASSERT_EQ(CharacterManager::I()->CharacterList.size(), 1u);
    UseRow(InGameMenu, "NPCを最後のフィールドに移動させる");
    EXPECT_EQ(Player().Model->FieldLevel.value(), 0);
    EXPECT_EQ(Player().Model->BlockCount.value(), 0);
    EXPECT_TRUE(OpenLists().empty());
}

TEST_F(RaceRowsTest, OutsideTheRaceSceneTheRaceRowsDoNothing) {
    // The same race, in a scene that is not the game's race scene.
    Race(3, {}, "Practice");
    Frames(30);
    for (const char* row : {"プレイヤーを最後のフィールドに移動させる", "NPCを最後のフィールドに移動させる",
                            "スキン最大にする"})
        UseRow(InGameMenu, row);
    for (const auto& r : CharacterManager::I()->CharacterList) {
        EXPECT_EQ(r->Model->FieldLevel.value(), 0);
        // Thirty frames of racing may have earned some blocks, so the check is for "not full"
        // rather than zero.
        EXPECT_NE(r->Model->BlockCount.value(), r->Model->LimitBlockCount);
    }
}

TEST_F(RaceRowsTest, TheResultRowsPublishTheirMessagesOnTheBroker) {
    std::vector<std::string> seen;
    auto sub = engine::Broker::receive().subscribe([&](const std::string& t) { seen.push_back(t); });
    UseRow(InGameMenu, "クリア");
    UseRow(InGameMenu, "ゲームオーバー");
    UseRow(InGameMenu, "強制終了");
    // The third row adds nothing here: two entries after three rows show that it sends no text on
    // this stream.
    EXPECT_EQ(seen, (std::vector<std::string>{"Clear", "GameOver"}));
}

}  // namespace
