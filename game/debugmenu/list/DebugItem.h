#pragma once
// A button row of a debug list: its title and the button the list subscribes to. The other row
// kinds add their own parts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/debugmenu/ColorEnum.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace DebugMenu {

class DebugItem : public engine::Component {
public:
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Button> _btn;

    // White is (1, 1, 1, 1), Green (0, 1, 0, 1).
    void SetTitle(std::string title, ColorEnum color = ColorEnum::White);
};

}  // namespace DebugMenu
