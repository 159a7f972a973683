#include "game/data/model/MasterModel.h"

#include "engine/core/Log.h"
#include "game/data/sql/SQLiteHelper.h"

engine::Task<bool> MasterModel::Download(std::string url, std::function<void()> onFailed) {
    lastSaveOk_ = false;
    std::optional<nlohmann::json> node;
    if (fetcher_) {
        node = co_await fetcher_(url);
    } else {
        engine::log::error("master: no master-file client");
    }
    if (!node || !CacheFromJson(*node)) {
        if (onFailed) onFailed();
        co_return false;
    }
    lastSaveOk_ = SaveAllCache() == SQLiteHelper::kOk;
    if (!lastSaveOk_)
        engine::log::error("master: the downloaded master could not be stored; the stored one is kept");
    co_return true;
}
