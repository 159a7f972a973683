#pragma once
// A headless race over the shipped master data (support/ShippedGameTest.h): a player at stage 3
// with vibration on, the vibration manager, and the race half of the in-game scene. Tests change
// master rows or parameters before BuildStage, then step frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/data/model/DBModel.h"
#include "game/framework/vibrate/QFVibrateManager.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/scene/InGameRaceScene.h"
#include "game/race/stage/StageManager.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/StageService.h"
#include "support/MasterRows.h"
#include "support/ShippedGameTest.h"

class RaceFixture : public ShippedGameTest {
protected:
    void configure(engine::AppConfig& c) override {
        ShippedGameTest::configure(c);
        c.seed = seed_;
    }
    testsupport::ShippedGame shippedGame() const override {
        testsupport::ShippedGame g;
        g.stageNum = 3;
        g.vibration = true;
        return g;
    }
    void SetUp() override {
        ShippedGameTest::SetUp();
        if (HasFatalFailure()) return;
        engine::GameObject::create("Vibrate")->addComponent<QFVibrateManager>();
    }
    void TearDown() override {
        engine::Input::setJoystickOverride({0.0f, 0.0f});
        ShippedGameTest::TearDown();
    }

    static DBModel& Db() { return Singleton<DBModel>::I(); }
    static void SetParameter(std::string_view key, float value) { testsupport::setParameter(key, value); }
    static StageDTO* Stage(int id) {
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
        // The order that first brings the stage (later orders may race it again).
        for (const auto& o : Db().Game.StageOrder.Cache)
            if (o.StageId == stageId) {
                order = o;
                break;
            }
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

    uint64_t seed_ = 1;
    int npcEnterGoal_ = -1;  // the order's own value unless set
    game::race::InGameRaceObjects objects_;
};
