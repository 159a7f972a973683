/*
 * Runs the shared steps of MasterModel over this model's own tables, which they reach through
 * ForEachTable.
 */
#include "game/data/model/VersionMasterModel.h"

bool VersionMasterModel::CacheFromDB() {
    return CacheTablesFromDB(*this);
}

bool VersionMasterModel::CacheFromJson(const nlohmann::json& json) {
    return CacheTablesFromJson(*this, json);
}

int VersionMasterModel::SaveAllCache() {
    return SaveAllTables(*this);
}
