/*
 * Finds the assets folder from the executable's location or the override variable, and reports a
 * failure as text instead of throwing. The short findAssetsDir() gathers the process's state and
 * passes it to the longer one, which depends only on its arguments and the file system.
 */
#include "engine/core/AssetsDir.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path executableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

AssetsLookup findAssetsDir(std::string_view appName) {
    std::optional<std::string> override;
    // A variable set to an empty string counts as unset.
    if (const char* v = std::getenv(kAssetsDirVariable); v && *v) override = v;
    return findAssetsDir(executableDir(), override, appName);
}

AssetsLookup findAssetsDir(const std::filesystem::path& programDir,
                           const std::optional<std::string>& override, std::string_view appName) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (override) {
        if (fs::is_directory(*override, ec)) return {fs::path(*override), {}};
        return {{}, std::string(kAssetsDirVariable) + " names " + *override + ", which is not a folder"};
    }
    if (programDir.empty()) {
        return {{},
                std::string("the program's own folder cannot be read from /proc/self/exe; set ") +
                    kAssetsDirVariable + " to the assets folder"};
    }
    // For /opt/demo/bin the base is /opt/demo, giving /opt/demo/share/<appName>/assets and then
    // /opt/demo/assets. programDir must not end in a slash, or parent_path() would strip only the
    // slash.
    const fs::path base = programDir.parent_path();
    const fs::path installed = base / "share" / std::string(appName) / "assets";
    const fs::path buildTree = base / "assets";
    for (const fs::path& dir : {installed, buildTree}) {
        if (fs::is_directory(dir, ec)) return {dir, {}};
    }
    return {{},
            "no assets folder at " + installed.string() + " or " + buildTree.string() + "; set " +
                kAssetsDirVariable + " to the assets folder"};
}

}  // namespace engine
