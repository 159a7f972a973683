#pragma once
// The game clock, and the manual clock setting that the menu stores (and nothing else reads):
// the clock row turns green while it is on.
#include "game/debugmenu/presenter/Menu.h"

namespace DebugMenu {

class ManualTimeMenu;

class Time : public Menu {
public:
    Time();

    engine::Ref<ManualTimeMenu> _manualTimeMenu;

    void Show() override;
};

}  // namespace DebugMenu
