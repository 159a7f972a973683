#pragma once
// The debug menu's entry: a corner button that opens the list of menus. The order of Menus is the
// order of the rows and of the number keys.
#include <vector>

#include "game/debugmenu/presenter/Menu.h"

namespace engine {
class Button;
}

namespace DebugMenu {

class MainMenu : public Menu {
public:
    engine::Ref<engine::Button> _btn;
    std::vector<engine::Ref<Menu>> Menus;

    // The button opens the list from now on (also while another list is open).
    void Init();
    // A list with one row per menu; each row gives the menu this Root and opens it.
    void Show() override;
    // True while a list under Root is open and not being closed.
    bool HasOpenList() const;
    // Closes the first open list under Root; false when none is open.
    bool CloseFirstList();

private:
    bool _initialized = false;
};

}  // namespace DebugMenu
