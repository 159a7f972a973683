/*
 * Pairs the platform's app id and version; GetAppVersion builds that pair afresh on each call.
 */
#include "game/base/bridge/QFAppVersion.h"

#include "platform/device/Device.h"

QFAppVersion::PackageInfo QFAppVersion::GetPackageInfo() {
    return PackageInfo{platform::Device::appId(), platform::Device::appVersion()};
}

std::string QFAppVersion::GetAppVersion() {
    return GetPackageInfo().versionName;
}
