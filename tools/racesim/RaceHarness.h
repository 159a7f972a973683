#pragma once
// A race without the start-up: the game master read straight from the table files into the
// database model's caches, a fresh player row, and a game manager holding the services the race
// reads. Nothing is downloaded and no database file is opened.
#include <filesystem>
#include <string>

#include "engine/core/Ref.h"

class QFGameManager;

namespace tools::racesim {

struct MasterLoad {
    bool ok = false;
    std::string error;
};

// SOURCE/TABLE.json for every game-master table (SOURCE/env/ENV/TABLE.json replacing one).
MasterLoad LoadGameMaster(const std::filesystem::path& source, const std::string& env);
// The player row as a first launch has it, at the given stage number and user id.
void ResetPlayer(int stageNum, const std::string& userId);
// The game manager with the parameter, word, player, stage, skin, A/B-test, analytics and ad
// services (the ad SDK is not started here, so until a caller starts it every ad request fails
// at once).
engine::Ref<QFGameManager> CreateServices();
// The framework's managers the race calls on as it runs (audio and vibration), from their
// templates; the popups stay out of a race without screens.
void CreateFrameworkManagers();
// Empties the caches the harness filled.
void ClearCaches();
// The process as a new run of the game finds it: the database model never initialised (no
// caches, version policy, master address or client left), no privacy answers, the SDKs and the
// input as at launch. For a run after another in one process.
void ForgetEarlierRuns();

}  // namespace tools::racesim
