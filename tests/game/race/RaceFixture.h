/*
 * Builds a fresh game for each test and drives it frame by frame through the App. SetUp loads the
 * master tables into the shared DBModel caches, and BuildStage later reads the stage and its order
 * from there, so edits to those rows count only if made before it. BuildStage leaves the race
 * waiting; StartRace sets it to Playing, and Frames or RunUntil then advance it. TearDown undoes
 * what outlives a test: the joystick override, the caches and the temporary folder.
 */
#pragma once
// A headless race over the shipped master data: an App in a temporary folder, the race's
// templates, the game master read from assets/master, a fresh player, the services, and the race
// half of the in-game scene. Tests change master rows or parameters before BuildStage, then step
// frames.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "RaceParamFixture.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/boot/GameBoot.h"
#include "game/content/RegisterAll.h"
#include "game/data/model/DBModel.h"
#include "game/framework/vibrate/QFVibrateManager.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/scene/InGameRaceScene.h"
#include "game/race/stage/StageManager.h"
#include "game/services/manager/QFGameManager.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/StageService.h"
#include "platform/sdk/Sdk.h"
#include "tools/racesim/RaceHarness.h"

class RaceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's in place, so the template must be a
        // writable string.
        std::string tpl = (std::filesystem::temp_directory_path() / "voltkin-race-XXXXXX").string();
        ASSERT_NE(mkdtemp(tpl.data()), nullptr);
        tmp_ = tpl;
        engine::log::setEnabled(false);
        engine::AppConfig c;
        c.dataDir = tmp_ / "data";
        c.assetsDir = tmp_ / "assets";
        // A fixed time zone and seed keep runs alike from one machine and one run to the next.
        c.timeZone = "UTC";
        c.seed = seed_;
        app_ = std::make_unique<engine::App>(c);
        game::InstallRuntime();
        // Drops registrations left by an earlier test before the game's own are added.
        engine::Resources::clearRegistrations();
        game::content::RegisterAll();
        // Built from the source folder, so the tests do not depend on the directory they are run
        // from.
        const auto master = tools::racesim::LoadGameMaster(
            std::filesystem::path(VOLTKIN_SOURCE_DIR) / "assets/master", "prd");
        ASSERT_TRUE(master.ok) << master.error;
        tools::racesim::ResetPlayer(3, "test");
        // Vibration is on so that tests can count haptic requests. front() needs a player row, so
        // this follows ResetPlayer.
        Db().Player.PlayerInfo.Cache.front().EnableVibe = true;
        gm_ = tools::racesim::CreateServices();
        engine::GameObject::create("Vibrate")->addComponent<QFVibrateManager>();
    }
    void TearDown() override {
        engine::Input::setJoystickOverride({0.0f, 0.0f});
        // The App goes before the caches it works on and the folder that holds its data.
        app_.reset();
        tools::racesim::ClearCaches();
        std::error_code ec;
        // The overload with an error code does not throw, so a failed clean-up does not fail the
        // test.
        std::filesystem::remove_all(tmp_, ec);
    }

    static DBModel& Db() { return Singleton<DBModel>::I(); }
    static void SetParameter(std::string_view key, float value) { SetParameterRow(key, value); }
    static StageDTO* Stage(int id) {
        // Returns a pointer into the cache, so writing through it changes the master row itself;
        // an unknown id gives null.
        for (auto& s : Db().Game.Stage.Cache)
            if (s.Id == id) return &s;
        return nullptr;
    }
    // The content rows of a stage (in table order).
    static std::vector<StageContentDTO*> Rows(int stageId) {
        std::vector<StageContentDTO*> out;
        for (auto& r : Db().Game.StageContent.Cache)
            if (r.StageId == stageId) out.push_back(&r);
        return out;
    }

    // The race half of the scene and the race's set-up for a stage of the master data.
    void BuildStage(int stageId) {
        objects_ = game::race::BuildInGameRace();
        const StageDTO* stage = Stage(stageId);
        ASSERT_TRUE(stage);
        StageOrderDTO order;
        // With several orders for the stage the last one in the table wins; with none the order
        // keeps its default values.
        for (const auto& o : Db().Game.StageOrder.Cache)
            if (o.StageId == stageId) order = o;
        // Changes only the local copy of the order, so the master row stays as loaded.
        if (npcEnterGoal_ >= 0) order.IsNpcEnterGoal = npcEnterGoal_;
        Service::Stage()->NowStageDTO = *stage;
        ASSERT_TRUE(game::race::SetUpRace(order, *stage));
    }
    void StartRace() { InGameManager::I()->SetInGameState(InGameState::Playing); }
    void Frames(int n) { app_->runFrames(n); }
    bool RunUntil(const std::function<bool()>& pred, int maxFrames) {
        return app_->runUntil(pred, maxFrames);
    }

    // Looks up by character id, not by lane: 0 is the player even when it stands in the second
    // lane.
    static engine::Ref<CharacterPresenter> Runner(int id) {
        return CharacterManager::I()->GetCharacterPresenterByCharacterId(id);
    }
    // Dereferences without a check, so the id must belong to a runner of the built race.
    static CharacterModel& ModelOf(int id) { return *Runner(id)->Model; }
    static StageManager& Course() { return *StageManager::I(); }

    // Read in SetUp, so another seed has to be set before that runs.
    uint64_t seed_ = 1;
    int npcEnterGoal_ = -1;  // the order's own value unless set
    std::filesystem::path tmp_;
    std::unique_ptr<engine::App> app_;
    engine::Ref<QFGameManager> gm_;
    game::race::InGameRaceObjects objects_;
};
