#pragma once
// A row with plus and minus buttons.
#include "game/debugmenu/list/DebugItem.h"

namespace DebugMenu {

class DebugChangeValueItem : public DebugItem {
public:
    engine::Ref<engine::Button> _plus;
    engine::Ref<engine::Button> _minus;
};

}  // namespace DebugMenu
