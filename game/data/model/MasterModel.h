#pragma once
// A master (the version master or the game master): its tables come from one downloaded file
// and are stored together, replacing the previous master as a whole.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/task/Task.h"
#include "game/data/model/BaseModel.h"
#include "game/data/model/MasterFetcher.h"
#include "game/data/model/MasterType.h"
#include "game/data/sql/SQLiteHelper.h"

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
    // Why the last Download gave false; nullopt when it did not.
    const std::optional<MasterFailure>& LastFailure() const { return lastFailure_; }

    void SetFetcher(MasterFetcher fetcher) { fetcher_ = std::move(fetcher); }
    bool HasFetcher() const { return static_cast<bool>(fetcher_); }

protected:
    // The table-wise steps every master shares, over the concrete model's ForEachTable.
    template <typename Model>
    static bool CacheTablesFromDB(Model& model) {
        bool ok = true;
        model.ForEachTable([&](auto& dao) { ok = dao.Record2Cache() && ok; });
        return ok;
    }

    template <typename Model>
    static bool CacheTablesFromJson(Model& model, const nlohmann::json& json) {
        bool complete = true;
        model.ForEachTable([&](auto& dao) {
            if (dao.HasTable(json)) return;
            engine::log::error("master: table " + std::string(dao.TableName()) + " missing or malformed");
            complete = false;
        });
        if (!complete) return false;  // nothing is taken from an incomplete file
        model.ForEachTable([&](auto& dao) { dao.CacheFromJson(json); });
        return true;
    }

    template <typename Model>
    static int SaveAllTables(Model& model) {
        std::vector<SQLiteHelper::TableWrite> writes;
        bool unread = false;
        model.ForEachTable([&](auto& dao) {
            unread = unread || dao.IsUnread();
            writes.push_back(dao.TableWriteOf());
        });
        if (unread) {
            engine::log::error("master: a table was not read this run; the stored master is kept");
            return SQLiteHelper::kError;
        }
        return SQLiteHelper::I().ReplaceTables(writes);
    }

private:
    MasterFetcher fetcher_;
    bool lastSaveOk_ = false;
    std::optional<MasterFailure> lastFailure_;
};
