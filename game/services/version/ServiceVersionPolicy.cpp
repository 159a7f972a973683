/*
 * Passes the master loader's version questions on to the services and supplies a fixed answer when
 * one is absent: update needed, version 0, an empty app version, or no action for the two setters.
 */
#include "game/services/version/ServiceVersionPolicy.h"

#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/version/VersionService.h"

bool ServiceVersionPolicy::ShouldUpdateGameMaster() {
    auto version = Service::Version();
    return !version || version->ShouldUpdateGameMaster();
}

int ServiceVersionPolicy::GetGameMasterVersion() {
    auto version = Service::Version();
    return version ? version->GetGameMasterVersion() : 0;
}

void ServiceVersionPolicy::SetGameVersion(int version) {
    if (auto player = Service::Player()) player->SetGameVersion(version);
}

void ServiceVersionPolicy::RefreshAppVersion() {
    if (auto version = Service::Version()) version->RefreshAppVersion();
}

std::string ServiceVersionPolicy::ReleasedMasterAppVersion() {
    auto version = Service::Version();
    if (!version) return {};
    const auto row = version->GetReleasedMasterEntity();
    // May name a version other than the running app's, because GetReleasedMasterEntity falls back
    // to the last row.
    return row ? row->AppVersion : std::string();
}
