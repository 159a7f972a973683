/*
 * Keeps nothing in memory: each call goes straight to its store. The ad, master update and
 * environment settings pass through Prefs under their bare keys, while the manual clock's setter
 * and offset address KvStore by the save store's data path plus the key.
 */
#include "game/debugmenu/DebugService.h"

#include "game/base/KeyValueStoreUtility.h"
#include "game/base/constants/GlobalMasterEnv.h"
#include "platform/kvstore/KvStore.h"
#include "platform/kvstore/Prefs.h"

namespace DebugMenu {
namespace {

// A data path of "/a" and the key "manualDiffTime" give "/a?tag=manualDiffTime".
std::string StoreAddress(std::string_view key) {
    std::string address = KeyValueStoreUtility::_dataPath();
    address += "?tag=";
    address += key;
    return address;
}

// Only a stored 1 reads as true; an absent key or another number is false.
bool PrefsFlag(std::string_view key) {
    return platform::Prefs::getInt(key, 0) == 1;
}

}  // namespace

bool DebugService::IsDebugRemoveAdMode() {
    return PrefsFlag(IsDebugRemoveAdModeKey);
}

void DebugService::SetIsDebugRemoveAdMode(bool value) {
    platform::Prefs::setInt(IsDebugRemoveAdModeKey, value ? 1 : 0);
}

bool DebugService::IsForceUpdateMaster() {
    return PrefsFlag(IsForceUpdateMasterKey);
}

void DebugService::SetIsForceUpdateMaster(bool value) {
    platform::Prefs::setInt(IsForceUpdateMasterKey, value ? 1 : 0);
}

std::string DebugService::MasterEnv() {
    return platform::Prefs::getString(MasterEnvKey, GlobalMasterEnv::Dev);
}

void DebugService::SetMasterEnv(std::string_view env) {
    platform::Prefs::setString(MasterEnvKey, env);
}

bool DebugService::IsManualDateTime() {
    return KeyValueStoreUtility::Get(IsManualDateTimeKey, false);
}

void DebugService::SetManualDateTime(bool isManual, int64_t manualDiffTIme) {
    // An address needs the data path in front, so nothing is written while that is empty.
    if (KeyValueStoreUtility::_dataPath().empty()) return;
    platform::KvStore::setBool(StoreAddress(IsManualDateTimeKey), isManual);
    platform::KvStore::setInt64(StoreAddress(ManualDiffTimeKey), manualDiffTIme);
}

int64_t DebugService::GetManualDiffTime() {
    if (KeyValueStoreUtility::_dataPath().empty()) return 0;
    return platform::KvStore::getInt64(StoreAddress(ManualDiffTimeKey), 0).value_or(0);
}

}  // namespace DebugMenu
