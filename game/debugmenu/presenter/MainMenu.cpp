/*
 * Opens the list of menus and tracks open lists as children of Root. No separate record is kept:
 * the open check and the close both search Root's children through FirstOpenChild.
 */
#include "game/debugmenu/presenter/MainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/widgets/Button.h"
#include "game/debugmenu/list/DebugListView.h"

namespace DebugMenu {
namespace {

// A list closed this frame is still a child until the frame's end: it counts as gone.
engine::Ref<engine::GameObject> FirstOpenChild(const engine::Ref<engine::Transform>& root) {
    if (!root) return {};
    for (const auto& child : root->gameObject().children())
        if (child && !child->destroyRequested()) return child;
    return {};
}

}  // namespace

void MainMenu::Init() {
    // A second call must not subscribe again, or one click would open two lists. Without a button
    // the flag stays false, so a later call can still succeed.
    if (_initialized || !_btn) return;
    _initialized = true;
    _btn->onClick().subscribe([this](engine::Unit) { Show(); }).addTo(*this);
}

void MainMenu::Show() {
    auto view = CreateList();
    if (!view) return;
    for (const auto& menu : Menus) {
        if (!menu) continue;
        menu->SetRoot(Root);
        engine::Ref<Menu> target = menu;
        view->AddMenu(menu->Title, [target] {
            if (target) target->Show();
        });
    }
}

bool MainMenu::HasOpenList() const {
    return static_cast<bool>(FirstOpenChild(Root));
}

bool MainMenu::CloseFirstList() {
    auto child = FirstOpenChild(Root);
    if (!child) return false;
    // The closed list is skipped by later searches at once, so a second call in the same frame
    // closes the next one.
    engine::destroy(child);
    return true;
}

}  // namespace DebugMenu
