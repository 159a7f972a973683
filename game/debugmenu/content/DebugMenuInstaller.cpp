/*
 * Wraps the scene-loaded hook so that the debug canvas is built before the earlier hook hears of
 * the scene.
 */
#include "game/debugmenu/content/DebugMenuInstaller.h"

#include <string_view>

#include "game/base/constants/GlobalSceneName.h"
#include "game/debugmenu/content/DebugTemplates.h"
#include "game/screens/common/GameScenes.h"

namespace DebugMenu {

void DebugMenuInstaller::Install() {
    // Copied first, since the next assignment replaces it.
    auto report = GameScenes::OnLoaded;
    GameScenes::OnLoaded = [report](std::string_view name) {
        if (name == GlobalSceneName::Loading) DebugTemplates::CreateCanvas();
        if (report) report(name);
    };
}

}  // namespace DebugMenu
