/*
 * Fetches a master, caches it in memory and then saves it, keeping the failure reason or save
 * result for the caller.
 */
#include "game/data/model/MasterModel.h"

#include "engine/core/Log.h"
#include "game/data/sql/SQLiteHelper.h"

engine::Task<bool> MasterModel::Download(std::string url, std::function<void()> onFailed) {
    lastSaveOk_ = false;
    lastFailure_.reset();
    MasterFetch fetched{std::nullopt, "was not requested: no master-file client", false};
    if (fetcher_) {
        engine::Future<MasterFetch> fetch = fetcher_(url);
        fetched = co_await fetch;
    } else {
        engine::log::error("master: no master-file client");
    }
    // An unusable node is dropped, so it takes the same failure path as a failed fetch.
    if (fetched.node && !CacheFromJson(*fetched.node)) {
        fetched.node.reset();
        fetched.problem = "lacks a table of this master or holds a malformed one";
    }
    if (!fetched.node) {
        // Cuts the query or fragment: "a/b?x=1" becomes "a/b".
        lastFailure_ =
            MasterFailure{url.substr(0, url.find_first_of("?#")), fetched.problem, fetched.unreachable};
        if (onFailed) onFailed();
        co_return false;
    }
    // A failed save does not fail the download.
    lastSaveOk_ = SaveAllCache() == SQLiteHelper::kOk;
    if (!lastSaveOk_)
        engine::log::error("master: the downloaded master could not be stored; the stored one is kept");
    co_return true;
}
