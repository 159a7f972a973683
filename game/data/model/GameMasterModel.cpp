/*
 * Forwards each operation to shared table helpers, passing the concrete model with its tables.
 */
#include "game/data/model/GameMasterModel.h"

bool GameMasterModel::CacheFromDB() {
    return CacheTablesFromDB(*this);
}

bool GameMasterModel::CacheFromJson(const nlohmann::json& json) {
    return CacheTablesFromJson(*this, json);
}

int GameMasterModel::SaveAllCache() {
    return SaveAllTables(*this);
}
