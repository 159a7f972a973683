#pragma once
// Race shortcuts: end the race as a clear or a loss, move the player or the first NPC to the last
// field before the goal, fill the player's blocks. Rows that need the race do nothing outside the
// "InGame" scene.
#include "game/debugmenu/presenter/Menu.h"

class CharacterPresenter;

namespace DebugMenu {

class InGame : public Menu {
public:
    InGame();
    void Show() override;

    // The runner leaves whatever it was doing (Void), takes the last field's level, field and lane
    // gimmick, has its skipped lane gimmicks cleared, is placed on the navigation mesh just inside
    // the field's start and runs on (Normal). False when the course has no such field.
    static bool MoveToLastField(CharacterPresenter& runner);
};

}  // namespace DebugMenu
