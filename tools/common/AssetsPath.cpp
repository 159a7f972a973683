/*
 * Returns a given path unchanged, even an empty one, and looks for the assets folder only when
 * none was given.
 */
#include "tools/common/AssetsPath.h"

#include "engine/core/AssetsDir.h"

namespace tools {

AssetsPath InAssets(std::string_view relative, const std::optional<std::string>& given) {
    if (given) return {*given, {}};
    const engine::AssetsLookup assets = engine::findAssetsDir();
    if (assets.dir.empty()) return {{}, assets.error};
    return {(assets.dir / relative).string(), {}};
}

}  // namespace tools
