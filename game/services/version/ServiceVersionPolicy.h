#pragma once
// The master loader's version decisions, answered by the version and player services that the
// game manager currently holds (looked up at each call, so rebuilt services are the ones asked).
// Without a version service the game master is downloaded and recorded as version 0, so the
// next run downloads it again.
#include <string>

#include "game/data/model/MasterVersionPolicy.h"

class ServiceVersionPolicy : public MasterVersionPolicy {
public:
    bool ShouldUpdateGameMaster() override;
    int GetGameMasterVersion() override;
    void SetGameVersion(int version) override;
    void RefreshAppVersion() override;
    // "" without a released-master row: the game-master address then names no version and its
    // download fails, which the start-up reports.
    std::string ReleasedMasterAppVersion() override;
};
