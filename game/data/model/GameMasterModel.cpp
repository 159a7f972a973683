#include "game/data/model/GameMasterModel.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/sql/SQLiteHelper.h"

bool GameMasterModel::CacheFromDB() {
    bool ok = true;
    ForEachTable([&](auto& dao) { ok = dao.Record2Cache() && ok; });
    return ok;
}

bool GameMasterModel::CacheFromJson(const nlohmann::json& json) {
    bool complete = true;
    ForEachTable([&](auto& dao) {
        if (dao.HasTable(json)) return;
        engine::log::error("master: table " + std::string(dao.TableName()) + " missing or malformed");
        complete = false;
    });
    if (!complete) return false;  // nothing is taken from an incomplete file
    ForEachTable([&](auto& dao) { dao.CacheFromJson(json); });
    return true;
}

int GameMasterModel::SaveAllCache() {
    std::vector<SQLiteHelper::TableWrite> writes;
    bool unread = false;
    ForEachTable([&](auto& dao) {
        unread = unread || dao.IsUnread();
        writes.push_back(dao.TableWriteOf());
    });
    if (unread) {
        engine::log::error("master: a table was not read this run; the stored master is kept");
        return SQLiteHelper::kError;
    }
    return SQLiteHelper::I().ReplaceTables(writes);
}
