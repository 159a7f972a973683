#pragma once
// Where a program's assets folder is, found from the program's own file so it runs from any
// working folder. In order:
//   1. $VOLTKIN_ASSETS_DIR, when set (and then only it: a wrong override is an error, not a
//      reason to look elsewhere);
//   2. <program folder>/../share/<appName>/assets, the installed layout (bin/ beside share/);
//   3. <program folder>/../assets, the build tree (the build links it to the sources' assets).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct AssetsLookup {
    std::filesystem::path dir;  // empty when none was found
    std::string error;          // one line naming what was looked for; empty when found
};

inline constexpr const char* kAssetsDirVariable = "VOLTKIN_ASSETS_DIR";

// The running program's own folder (from /proc/self/exe); empty when it cannot be read.
std::filesystem::path executableDir();

AssetsLookup findAssetsDir(std::string_view appName = "voltkin-race");
// The same search from a given program folder and override (nullopt: the variable is unset).
AssetsLookup findAssetsDir(const std::filesystem::path& programDir,
                           const std::optional<std::string>& override, std::string_view appName);

}  // namespace engine
