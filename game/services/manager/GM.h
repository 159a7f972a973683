#pragma once
// Short accessors: GM::I() is the game manager, GD::M() the database model.
#include "game/data/model/DBModel.h"
#include "game/services/manager/QFGameManager.h"

class GM {
public:
    static engine::Ref<QFGameManager> I() { return QFGameManager::I(); }
};

class GD {
public:
    static DBModel& M() { return Singleton<DBModel>::I(); }
};
