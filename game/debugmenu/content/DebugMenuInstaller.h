#pragma once
// Puts the debug canvas into every build of the "Loading" scene: the first canvas stays for the
// run (its presenter keeps it across scene loads) and the copy a later "Loading" brings removes
// itself. Chains whatever GameScenes::OnLoaded held before.
namespace DebugMenu {

class DebugMenuInstaller {
public:
    static void Install();
};

}  // namespace DebugMenu
