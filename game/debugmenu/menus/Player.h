#pragma once
// The player's progress: the previous, same or next stage, the coin balance and a stage by
// number, each saved to the player profile at once.
#include "game/debugmenu/presenter/Menu.h"

namespace DebugMenu {

class Player : public Menu {
public:
    Player();
    void Show() override;
};

}  // namespace DebugMenu
