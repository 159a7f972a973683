/*
 * Instantiates the debug list template under Root and remembers its list component, so that hiding
 * can later destroy the whole object the list sits on.
 */
#include "game/debugmenu/presenter/Menu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/base/constants/ResourcesData.h"
#include "game/base/resource/QFResource.h"
#include "game/debugmenu/list/DebugListView.h"

namespace DebugMenu {

void Menu::Hide() {
    if (list) engine::destroy(list->gameObject().ref());
}

engine::Ref<DebugListView> Menu::CreateList() {
    // Cleared first, so a missing Root or template returns an empty reference.
    list = {};
    if (!Root) return list;
    std::string path(ResourcesData::Debug);
    path += '/';
    path += ListTemplate;
    auto go = engine::instantiate(QFResource::LoadPrefab(path), Root, false);
    if (go) list = go->getComponent<DebugListView>();
    return list;
}

}  // namespace DebugMenu
