#pragma once
// Drives the debug menu from the keyboard. While no list is open, the keys 1 to 9 and the key
// after 9 open the main menu's menus in order; Space closes the first open list; R reloads the
// active scene. Keys are ignored while a text field has the keyboard.
//
// Placed on the debug canvas's root object with IsDontDestroy, so the one presenter outlives the
// scene loads and a canvas that a later "Loading" brings removes itself.
#include "engine/input/InputEvent.h"
#include "game/base/QFSingletonComponent.h"

namespace DebugMenu {

class MainMenu;

class DebugPresenter : public QFSingletonComponent<DebugPresenter> {
public:
    // SDL key codes: '1'..'9' are consecutive and ':' follows '9'.
    static constexpr engine::Key Alpha1 = '1';
    static constexpr engine::Key Space = ' ';
    static constexpr engine::Key R = 'r';

    explicit DebugPresenter(bool isDontDestroy = true) : QFSingletonComponent(isDontDestroy) {}

    engine::Ref<MainMenu> _menu;

    void OnClickKeyBoard(engine::Key code);

protected:
    void start() override;
    void update() override;
};

}  // namespace DebugMenu
