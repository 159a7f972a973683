/*
 * Compares the app version fixed at construction with the stored player row and the version-master
 * rows to decide on forced updates and game-master downloads. Rows are read again at each call, so
 * answers follow the tables as they change. RefreshAppVersion is the one method that writes, and
 * it ends the state that IsAppVersionUp reports.
 */
#include "game/services/version/VersionService.h"

#include "engine/core/Log.h"
#include "game/base/bridge/QFAppVersion.h"
#include "game/base/util/QFUtil.h"
#include "game/data/model/DBModel.h"

namespace {

const VersionInfoDTO* VersionInfo() {
    return Singleton<DBModel>::I().Version.VersionInfo.Value();
}

}  // namespace

VersionService::VersionService() : appVersion_(QFAppVersion::GetAppVersion()) {}

VersionService::VersionService(std::string appVersion) : appVersion_(std::move(appVersion)) {}

std::string VersionService::ForceUpdateLink() const {
    const VersionInfoDTO* info = VersionInfo();
    return info ? info->ForceUpdateLinkAndroid : std::string();
}

bool VersionService::IsAppVersionUp() const {
    const PlayerInfoDTO* player = Singleton<DBModel>::I().Player.PlayerInfo.Value();
    // Without a player row nothing counts as changed, which also lets RefreshAppVersion use the
    // row without its own null test.
    if (!player) return false;
    // Any difference counts, so going back to an older app version is a change too.
    return appVersion_ != player->OldAppVersion;
}

void VersionService::RefreshAppVersion() {
    if (!IsAppVersionUp()) return;
    auto& dao = Singleton<DBModel>::I().Player.PlayerInfo;
    PlayerInfoDTO* player = dao.Value();
    player->OldAppVersion = appVersion_;
    player->EnableReview = true;
    dao.SaveAll();
}

std::optional<ReleasedMasterDTO> VersionService::GetReleasedMasterEntity() const {
    const auto rows = Singleton<DBModel>::I().Version.ReleasedMaster.Values();
    if (rows.empty()) return std::nullopt;
    for (const ReleasedMasterDTO& row : rows) {
        if (row.AppVersion == appVersion_) return row;
    }
    return rows.back();
}

int VersionService::GetGameMasterVersion() const {
    const auto row = GetReleasedMasterEntity();
    if (!row) {
        engine::log::warn("version: the released-master table is empty; no game-master version");
        return 0;
    }
    return row->AndroidMasterVersion;
}

bool VersionService::IsLocalGameMasterVersionOld() const {
    const PlayerInfoDTO* player = Singleton<DBModel>::I().Player.PlayerInfo.Value();
    // A missing player row counts as version 0, so any released version above 0 makes the local
    // one old.
    const int local = player ? player->GameVersion : 0;
    return local < GetGameMasterVersion();
}

bool VersionService::ShouldUpdateGameMaster() const {
    if (IsAppVersionUp()) return true;
    const VersionInfoDTO* info = VersionInfo();
    // Forces the download on every check, even when the stored version is current.
    if (info && info->EveryTimeUpdate == 1) return true;
    return IsLocalGameMasterVersionOld();
}

bool VersionService::IsForceUpdateAppVersion() const {
    const VersionInfoDTO* info = VersionInfo();
    if (!info) return false;
    return !QFUtil::IsUnlockTargetAppVer(info->MinVersionAndroid, appVersion_);
}
