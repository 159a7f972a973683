#pragma once
// The tools' defaults that lie in the assets folder (the master tables, the deployment
// settings), found from the program's own folder as the game finds it (engine/core/AssetsDir.h),
// so a tool runs from any working folder.
#include <optional>
#include <string>
#include <string_view>

namespace tools {

struct AssetsPath {
    std::string path;   // <assets>/<relative>; empty when the folder was not found
    std::string error;  // why not, in one line
};

// given when there is one (an option's value), else <assets>/<relative>.
AssetsPath InAssets(std::string_view relative, const std::optional<std::string>& given = std::nullopt);

}  // namespace tools
