#pragma once
// A headless App over the shipped master data (support/ShippedGame.h) in the test's temporary
// folder, its clock in UTC. A fixture says what its game is made of in shippedGame() and changes the
// App's configuration in configure(), calling this one's; what it adds of its own comes after
// SetUp.
#include "engine/core/Ref.h"
#include "game/services/manager/QFGameManager.h"
#include "support/ShippedGame.h"
#include "support/TestApp.h"

class ShippedGameTest : public TestApp {
protected:
    void SetUp() override {
        TestApp::SetUp();
        ASSERT_TRUE(testsupport::loadShippedGame(shippedGame(), &gm_));
    }
    void TearDown() override {
        TestApp::TearDown();
        testsupport::unloadShippedGame();
    }
    void configure(engine::AppConfig& c) override { c.timeZone = "UTC"; }
    virtual testsupport::ShippedGame shippedGame() const { return {}; }

    engine::Ref<QFGameManager> gm_;
};
