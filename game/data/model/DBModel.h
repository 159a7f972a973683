#pragma once
// The database model: the player, version-master and game-master tables, and the local-data
// steps of start-up.
//
//   Singleton<DBModel>::I().Player.PlayerInfo.Value()      the player_info record
//   Singleton<DBModel>::I().Game.Parameter.Values()        every parameter row
//
// Init checks that the data folder can be written (removing the probes a killed run left) and that
// its files are regular files, copies the packaged key-value file, creates or upgrades the player
// tables and caches them; any failure stops it with InitError(). LoadMasterData
// downloads the version master, then downloads the game master or reads it from the database, as the version
// policy decides. A downloaded master replaces the stored one in one transaction, and its version is recorded
// only once that save has succeeded.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/task/Task.h"
#include "game/base/Singleton.h"
#include "game/data/model/GameMasterModel.h"
#include "game/data/model/MasterFetcher.h"
#include "game/data/model/MasterType.h"
#include "game/data/model/MasterVersionPolicy.h"
#include "game/data/model/PlayerModel.h"
#include "game/data/model/VersionMasterModel.h"

class DBModel : public Singleton<DBModel> {
public:
    // Address templates of the master files: {0} environment, {1} "version"/"game" or the
    // released app version, {2} "game".
    struct MasterUrls {
        std::string VersionMaster;
        std::string GameMaster;
        std::string AbTest;
    };

    DBModel() = default;

    bool IsInitialize = false;
    bool IsCompleteLoadMasterData = false;
    PlayerModel Player;
    VersionMasterModel Version;
    GameMasterModel Game;

    bool IsCompleteReady() const { return IsInitialize && IsCompleteLoadMasterData; }

    // Seams filled by the game manager and the master-file client.
    void SetMasterFetcher(MasterFetcher fetcher) {
        Version.SetFetcher(fetcher);
        Game.SetFetcher(std::move(fetcher));
    }
    // True once a master-file client is installed.
    bool HasMasterFetcher() const { return Version.HasFetcher() && Game.HasFetcher(); }
    void SetVersionPolicy(std::weak_ptr<MasterVersionPolicy> policy) { policy_ = std::move(policy); }
    void SetMasterUrls(MasterUrls urls) { urls_ = std::move(urls); }

    // Step sequences. Init ends within the first step. LoadMasterData gives true once both
    // masters are in memory; after a failed download (or an unusable file) it calls onFailed
    // once and gives false, and IsCompleteLoadMasterData is false: the start-up stops there.
    engine::Task<void> Init();
    engine::Task<bool> LoadMasterData(std::string env, std::function<void()> onFailed);
    // Why the last LoadMasterData gave false (the file and what went wrong); nullopt when it did not.
    const std::optional<MasterFailure>& MasterLoadFailure() const { return masterFailure_; }
    engine::Task<void> CopyDataFile();
    engine::Task<void> Reset(std::function<void()> callback);

    std::string GetMasterDownloadUrl(std::string_view env, MasterType type) const;

    // The synchronous parts of the steps.
    // Brings the packaged key-value file into the data folder: tags it lacks are added, tags it
    // already holds (the database key among them) are kept.
    bool CopyDataFileNow();
    // Init's work: SQLITE_OK or the first error code of the player tables' set-up. A data folder
    // that cannot be written, a database that cannot be created or opened (no key opens it, or
    // it is damaged) or player tables that cannot be set up or read fail it: InitError() then
    // says why, naming the folder or file, and IsInitialize stays false, so nothing runs on a
    // profile that was not read.
    int InitNow();
    // Why the last InitNow failed; empty when it did not.
    const std::string& InitError() const { return initError_; }
    // Takes a downloaded master into memory and stores it. False when the node is unusable
    // (missing or malformed table): nothing changes then.
    bool StoreVersionMaster(const nlohmann::json& node);
    // As above; once the save succeeded the policy records the new game-master version. A failed
    // save keeps the previous master and version stored (the new one is still used this run).
    bool StoreGameMaster(const nlohmann::json& node);

private:
    bool CheckDataFolder();
    bool CheckDataFiles();
    static void RemoveStaleProbes(const std::string& folder);
    int SetUpPlayerTables();
    std::string OpenFailureText() const;

    std::string initError_;
    void RecordGameVersion();

    std::weak_ptr<MasterVersionPolicy> policy_;
    MasterUrls urls_;
    std::optional<MasterFailure> masterFailure_;
};
