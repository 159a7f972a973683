#pragma once
// Sends a test crash report to the crash reporter.
#include "game/debugmenu/presenter/Menu.h"

namespace DebugMenu {

class Crashlytics : public Menu {
public:
    Crashlytics();
    void Show() override;
};

}  // namespace DebugMenu
