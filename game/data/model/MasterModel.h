#pragma once
// A master (the version master or the game master): its tables come from one downloaded file
// and are stored together, replacing the previous master as a whole.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/task/Task.h"
#include "game/data/model/BaseModel.h"
#include "game/data/model/MasterFetcher.h"
#include "game/data/model/MasterType.h"

class MasterModel : public BaseModel {
public:
    virtual MasterType _masterType() const { return MasterType::None; }
    // Fills every table's cache from the "gameMaster" node of a master file. All or nothing:
    // when a table is missing or malformed, false and no cache changes.
    virtual bool CacheFromJson(const nlohmann::json& json) {
        (void)json;
        return true;
    }
    // Stores every table from its cache in one transaction. SQLITE_OK or an error code; on an
    // error the stored master is the previous one, whole.
    virtual int SaveAllCache() { return 0; }

    // Step sequence: fetches the master file at url, takes it into the caches and stores it.
    // Gives false after a failed download or an unusable file, once onFailed has been called.
    // A failed save is logged and still gives true: the downloaded master is used this run.
    engine::Task<bool> Download(std::string url, std::function<void()> onFailed);
    // True once the last Download stored what it fetched.
    bool LastSaveSucceeded() const { return lastSaveOk_; }

    void SetFetcher(MasterFetcher fetcher) { fetcher_ = std::move(fetcher); }

private:
    MasterFetcher fetcher_;
    bool lastSaveOk_ = false;
};
