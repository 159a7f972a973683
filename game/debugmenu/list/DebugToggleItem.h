#pragma once
// A row with an on/off switch; the row's button flips it (the switch itself takes no taps).
#include "game/debugmenu/list/DebugItem.h"

namespace engine {
class Toggle;
}

namespace DebugMenu {

class DebugToggleItem : public DebugItem {
public:
    engine::Ref<engine::Toggle> _toggle;
    bool _isOn = false;  // not used
};

}  // namespace DebugMenu
