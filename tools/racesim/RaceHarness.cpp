/*
 * Fills the process-wide database model and creates the services a race reads, without going
 * through the start-up. LoadGameMaster has to run before ResetPlayer, which looks up the default
 * skin in the loaded tables. ClearCaches drops the loaded rows again, while ForgetEarlierRuns goes
 * further and also resets the model's flags, privacy answers, SDKs and input.
 */
#include "tools/racesim/RaceHarness.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "game/base/constants/ParamKey.h"
#include "game/content/manager/ManagerTemplates.h"
#include "game/data/model/DBModel.h"
#include "game/services/ads/AdService.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/config/ABTestService.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/lookup/WordService.h"
#include "game/services/manager/QFGameManager.h"
#include "game/services/privacy/PrivacySettingService.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/SkinService.h"
#include "game/services/progress/StageService.h"
#include "platform/sdk/Sdk.h"
#include "tools/common/MasterPack.h"

namespace tools::racesim {

// Does not throw for bad tables itself: the first load error or an incomplete set comes back in
// the result with ok left false.
MasterLoad LoadGameMaster(const std::filesystem::path& source, const std::string& env) {
    MasterLoad result;
    tools::MasterSet set = tools::LoadMasterSet(source, env);
    if (!set.errors.empty()) {
        result.error = set.errors.front();
        return result;
    }
    // The model takes all tables as one JSON object with the table name as key.
    nlohmann::json node = nlohmann::json::object();
    for (const auto& [name, table] : set.tables) node[name] = table;
    if (!Singleton<DBModel>::I().Game.CacheFromJson(node)) {
        result.error = "the game master in " + source.string() + " is incomplete";
        return result;
    }
    result.ok = true;
    return result;
}

// Replaces the cached rows by a single one with Id 1. Nothing is saved here; the row lives in the
// cache until ClearCaches.
void ResetPlayer(int stageNum, const std::string& userId) {
    auto& cache = Singleton<DBModel>::I().Player.PlayerInfo.Cache;
    cache.clear();
    PlayerInfoDTO row;
    row.Id = 1;
    row.PlayerName = "Player";
    row.CurrentStageNum = stageNum;
    // Read from the Parameter table, so the game master must already be cached.
    row.PlayerSkinId = ParameterService::ToInt(ParameterService::FindParam(
        Singleton<DBModel>::I().Game.Parameter.Values(), ParamKey::default_skin_id));
    row.UserId = userId;
    cache.push_back(row);
}

engine::Ref<QFGameManager> CreateServices() {
    auto gm = engine::GameObject::create("GameManager")->addComponent<QFGameManager>();
    gm->ParameterService = std::make_shared<::ParameterService>();
    gm->WordService = std::make_shared<::WordService>();
    gm->PlayerService = std::make_shared<::PlayerService>();
    gm->StageService = std::make_shared<::StageService>();
    gm->SkinService = std::make_shared<::SkinService>();
    gm->ABTestService = std::make_shared<::ABTestService>();
    gm->AnalyticsService = std::make_shared<::AnalyticsService>();
    gm->AdService = std::make_shared<::AdService>();
    return gm;
}

void CreateFrameworkManagers() {
    using game::content::ManagerTemplates;
    for (const char* path : {ManagerTemplates::AudioManagerPath, ManagerTemplates::VibrateManagerPath})
        engine::instantiate(engine::Resources::load<engine::Prefab>(path));
}

void ForgetEarlierRuns() {
    auto& db = Singleton<DBModel>::I();
    // With both flags down, the model counts as neither initialised nor loaded, which matches the
    // caches emptied below.
    db.IsInitialize = false;
    db.IsCompleteLoadMasterData = false;
    db.SetVersionPolicy({});
    db.SetMasterUrls({});
    db.SetMasterFetcher({});
    // ClearCaches covers the Game and Player tables but not Version, so those are emptied here.
    db.Version.ForEachTable([](auto& dao) { dao.Cache.clear(); });
    ClearCaches();
    Singleton<PrivacySettingService>::I() = PrivacySettingService();
    platform::sdk::resetAll();
    engine::Input::reset();
}

// Empties rows in memory only; the model's flags and the Version tables stay as they are.
void ClearCaches() {
    auto& db = Singleton<DBModel>::I();
    db.Game.ForEachTable([](auto& dao) { dao.Cache.clear(); });
    db.Player.ForEachTable([](auto& dao) { dao.Cache.clear(); });
}

}  // namespace tools::racesim
