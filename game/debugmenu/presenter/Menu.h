#pragma once
// The base of every debug menu: where its lists go (Root), the list it made last, and the title
// the main menu shows for it. A menu builds its list in Show().
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace DebugMenu {

class DebugListView;

class Menu : public engine::Component {
public:
    static constexpr std::string_view ListTemplate = "DebugList";

    engine::Ref<engine::Transform> Root;
    engine::Ref<DebugListView> list;
    std::string Title;

    virtual void SetRoot(engine::Ref<engine::Transform> root) { Root = root; }
    virtual void Show() {}
    // Destroys the last list.
    virtual void Hide();
    // A new "Prefabs/Debug/DebugList" under Root, keeping its local layout; empty without a Root or
    // the template.
    virtual engine::Ref<DebugListView> CreateList();
};

}  // namespace DebugMenu
