#pragma once
// Sets the manual clock a unit at a time: the working time is the game clock read when the list
// opens; each plus or minus steps it and stores its difference from the game clock. The rows show
// the game clock itself, which the setting never changes.
#include "game/base/time/QFTimeUtil.h"
#include "game/debugmenu/presenter/Menu.h"

namespace DebugMenu {

class ManualTimeMenu : public Menu {
public:
    ManualTimeMenu();

    void Show() override;
    // Manual mode on, with now's difference from the game clock in seconds.
    void UpdateTime(QFTimeUtil::DateTime now);

private:
    QFTimeUtil::DateTime _now{};
};

}  // namespace DebugMenu
