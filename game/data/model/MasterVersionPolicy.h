#pragma once
// What the master-data load asks of the version and player services: whether the game master
// must be downloaded, which version it then is, and where to record it. DBModel holds it weakly;
// the game manager, which owns the services, supplies it.
#include <string>

class MasterVersionPolicy {
public:
    virtual ~MasterVersionPolicy() = default;
    // True when the game master must be downloaded (app version changed, every-time update,
    // stored version older than the released one).
    virtual bool ShouldUpdateGameMaster() = 0;
    // The game-master version of the released-master row for this app.
    virtual int GetGameMasterVersion() = 0;
    // Stores the game-master version now held in the database.
    virtual void SetGameVersion(int version) = 0;
    // Records the running app version once the masters are loaded.
    virtual void RefreshAppVersion() = 0;
    // The app version that names the game-master file ("stg" and "prd").
    virtual std::string ReleasedMasterAppVersion() = 0;
};
