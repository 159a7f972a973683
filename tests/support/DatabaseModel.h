#pragma once
// The process-wide database model as a new run finds it, for test programs that link game_data.
#include "game/data/model/DBModel.h"

namespace testsupport {

// Back to "never initialised": every cache empty, and no version policy, master client or address
// left by an earlier test (the start-up keeps an installed client).
inline void resetDatabaseModel() {
    auto& db = Singleton<DBModel>::I();
    db.IsInitialize = false;
    db.IsCompleteLoadMasterData = false;
    db.SetVersionPolicy({});
    db.SetMasterUrls({});
    db.SetMasterFetcher({});
    db.Player.ForEachTable([](auto& dao) { dao.Cache.clear(); });
    db.Version.ForEachTable([](auto& dao) { dao.Cache.clear(); });
    db.Game.ForEachTable([](auto& dao) { dao.Cache.clear(); });
}

}  // namespace testsupport
