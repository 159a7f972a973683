#pragma once
// The installed app's identity: package name and version text.
#include <string>

class QFAppVersion {
public:
    struct PackageInfo {
        std::string packageName;
        std::string versionName;
    };

    static PackageInfo GetPackageInfo();
    // The version text ("1.2.0"), as version checks compare it.
    static std::string GetAppVersion();
};
