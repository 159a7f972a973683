/*
 * Turns key presses into menu calls once per frame. start finds the main menu on the same object
 * and wires its button; update then handles the digit keys before Space and R.
 */
#include "game/debugmenu/presenter/DebugPresenter.h"

#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "game/debugmenu/presenter/MainMenu.h"

namespace DebugMenu {

void DebugPresenter::start() {
    _menu = getComponent<MainMenu>();
    if (_menu) _menu->Init();
}

void DebugPresenter::update() {
    // Typing a name or a number must not open menus or reload the scene.
    if (engine::Input::textInputFocused()) return;
    for (const engine::Key code : engine::Input::keysDownThisFrame()) OnClickKeyBoard(code);
    if (engine::Input::keyDown(Space) && _menu) _menu->CloseFirstList();
    if (engine::Input::keyDown(R)) engine::Scenes::reloadActive();
}

void DebugPresenter::OnClickKeyBoard(engine::Key code) {
    // The key's distance from '1' is the menu index: '3' gives 2, the third menu. Keys outside 0
    // to 9, or past the end of Menus, are ignored.
    const int index = code - Alpha1;
    if (index < 0 || index > 9 || !_menu || _menu->HasOpenList()) return;
    if (index >= static_cast<int>(_menu->Menus.size())) return;
    if (auto menu = _menu->Menus[static_cast<size_t>(index)]) menu->Show();
}

}  // namespace DebugMenu
