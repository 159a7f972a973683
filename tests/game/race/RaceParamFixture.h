#pragma once
// A headless App with a game manager whose parameter service reads rows the test sets, and the
// engine log captured.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/data/model/DBModel.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/manager/QFGameManager.h"
#include "support/MasterRows.h"
#include "support/TestApp.h"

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
    static void SetParameter(std::string_view key, float value) { testsupport::setParameter(key, value); }

    engine::Ref<QFGameManager> gm_;
};
