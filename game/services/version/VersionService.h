#pragma once
// The forced-update test, the store link, and the rules that decide whether the game master
// must be downloaded again. Works on the version-master rows and on player_info (saved at once).
//
// The master loader asks ShouldUpdateGameMaster() right after the version master arrives, stores
// GetGameMasterVersion() after a game-master download, and last calls RefreshAppVersion(): the
// app-version test thus sees the previous run's version while the download is decided.
#include <functional>
#include <optional>
#include <string>

#include "game/data/master/version/ReleasedMasterDTO.h"

class VersionService {
public:
    // The running app's version (QFAppVersion).
    VersionService();
    // A fixed app version (tools, tests).
    explicit VersionService(std::string appVersion);

    std::string AppVersion() const { return appVersion_; }

    // The store page the forced-update popup opens; "" without a version_info row.
    std::string ForceUpdateLink() const;
    // The running version differs from the one the last run recorded.
    bool IsAppVersionUp() const;
    // Records the running version and re-arms the review gate, when it changed.
    void RefreshAppVersion();
    // The released-master row of this app version, else the table's last row; none for an empty
    // table.
    std::optional<ReleasedMasterDTO> GetReleasedMasterEntity() const;
    // Its game-master version; 0 without a released-master row, which never counts as newer.
    int GetGameMasterVersion() const;
    bool IsLocalGameMasterVersionOld() const;
    // App version changed, or every-time update, or stored game master older: in that order.
    bool ShouldUpdateGameMaster() const;
    // The app is older than the minimum; an empty, "null" or malformed minimum never forces.
    bool IsForceUpdateAppVersion() const;

private:
    std::string appVersion_;
};
