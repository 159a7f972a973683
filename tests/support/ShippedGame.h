#pragma once
// The game over the shipped master data, as racesim's harness builds it: the code-built
// templates, the tables of assets/master ("prd") in the database model, a first-launch player and
// the services (the ad SDK not started: until a test starts it every ad request fails at once).
// For test programs that link game_boot, game_content, game_services and tools_racesim; the App,
// headless or windowed, comes first.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/boot/GameBoot.h"
#include "game/content/RegisterAll.h"
#include "game/data/model/DBModel.h"
#include "game/services/config/SdkConfig.h"
#include "game/services/manager/QFGameManager.h"
#include "platform/sdk/Sdk.h"
#include "tools/racesim/RaceHarness.h"

namespace testsupport {

struct ShippedGame {
    int stageNum = 1;  // the player's stage
    std::string userId = "test";
    bool vibration = false;  // the player's vibration switch; a first-launch row has it off
    // The program's own templates and classes, registered after the game's.
    std::function<void()> registerMore;
    // Changes to the master rows, made before the player and the services read them.
    std::function<void()> changeMaster;
};

// Only the tables, in place of whatever the model holds.
inline ::testing::AssertionResult loadShippedMaster() {
    const auto master =
        tools::racesim::LoadGameMaster(std::filesystem::path(VOLTKIN_SOURCE_DIR) / "assets/master", "prd");
    if (!master.ok) return ::testing::AssertionFailure() << master.error;
    return ::testing::AssertionSuccess();
}

// The runtime installed, the simulated SDKs reset, then the game; the game manager in `gm`.
inline ::testing::AssertionResult loadShippedGame(const ShippedGame& setup,
                                                  engine::Ref<QFGameManager>* gm = nullptr) {
    game::InstallRuntime();
    platform::sdk::resetAll();
    engine::Resources::clearRegistrations();
    game::content::RegisterAll();
    if (setup.registerMore) setup.registerMore();
    if (auto loaded = loadShippedMaster(); !loaded) return loaded;
    if (setup.changeMaster) setup.changeMaster();
    tools::racesim::ResetPlayer(setup.stageNum, setup.userId);
    if (setup.vibration) Singleton<DBModel>::I().Player.PlayerInfo.Cache.front().EnableVibe = true;
    auto services = tools::racesim::CreateServices();
    if (gm) *gm = services;
    return ::testing::AssertionSuccess();
}

// What the game and the ad SDK leave in the process, cleared for the next test (after the App).
inline void unloadShippedGame() {
    tools::racesim::ClearCaches();
    platform::sdk::resetAll();
    SdkConfig::Reset();
}

}  // namespace testsupport
