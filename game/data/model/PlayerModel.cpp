/*
 * Creates and loads the player tables in turn, going on past a failing table and reporting the
 * failure at the end.
 */
#include "game/data/model/PlayerModel.h"

#include "game/data/sql/SQLiteHelper.h"

int PlayerModel::Init() {
    int first = SQLiteHelper::kOk;
    ForEachTable([&](auto& dao) {
        const int rc = dao.Init();
        if (first == SQLiteHelper::kOk) first = rc;
    });
    return first;
}

bool PlayerModel::CacheFromDB() {
    bool ok = true;
    ForEachTable([&](auto& dao) {
        // The read stands before && so that a table is still loaded after an earlier one failed.
        ok = dao.Record2Cache() && ok;
        if (dao._isSingleCol() && dao.Cache.empty()) dao.Add(dao.SeedRecord());
    });
    return ok;
}
