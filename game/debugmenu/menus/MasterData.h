#pragma once
// The master data in use (environment and version) and a restart of the start-up for another
// environment. The chosen environment is only stored: the restart downloads the one that the
// normal start-up chooses.
#include <string_view>

#include "game/debugmenu/presenter/Menu.h"

namespace DebugMenu {

class DebugItem;

class MasterData : public Menu {
public:
    MasterData();

    engine::Ref<DebugItem> _masterEnv;
    engine::Ref<DebugItem> _masterVer;

    void Show() override;
    // Stores env and the forced update, reboots the game manager and loads "Loading".
    void DownloadMasterData(std::string_view env);

private:
    void ShowMasterEnv();
    void ShowMasterVer();
};

}  // namespace DebugMenu
