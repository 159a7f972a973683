#pragma once
// A headless App with a game manager whose parameter service reads rows the test sets, and the
// engine log captured.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/data/model/DBModel.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/manager/QFGameManager.h"
#include "support/TestApp.h"

// Replaces (or adds) a row of the cached master table Parameter.
inline void SetParameterRow(std::string_view key, float value) {
    auto& rows = Singleton<DBModel>::I().Game.Parameter.Cache;
    for (auto& r : rows)
        if (r.Keyword == key) {
            r.Number = value;
            return;
        }
    ParameterDTO row;
    row.Id = static_cast<int>(rows.size()) + 1;
    row.Keyword = std::string(key);
    row.Number = value;
    rows.push_back(row);
}

class RaceParamFixture : public TestApp {
protected:
    void SetUp() override {
        TestApp::SetUp();
        Singleton<DBModel>::I().Game.Parameter.Cache.clear();
        gm_ = engine::GameObject::create("GameManager")->addComponent<QFGameManager>();
        gm_->ParameterService = std::make_shared<ParameterService>();
    }
    void TearDown() override {
        Singleton<DBModel>::I().Game.Parameter.Cache.clear();
        engine::Resources::clearRegistrations();
        TestApp::TearDown();
    }
    static void SetParameter(std::string_view key, float value) { SetParameterRow(key, value); }

    engine::Ref<QFGameManager> gm_;
};
