#pragma once
// A row with a text field for a whole number; the row's button hands the number on.
#include "game/debugmenu/list/DebugItem.h"

namespace engine {
class InputField;
}

namespace DebugMenu {

class DebugInputFIeldItem : public DebugItem {
public:
    engine::Ref<engine::InputField> _input;
};

}  // namespace DebugMenu
