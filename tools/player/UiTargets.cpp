/*
 * Finds UI objects by name and taps them at their centre. FindTappable gathers the objects that
 * pass Tappable, then prefers one that a raycast at its centre really reaches. TapCentre checks
 * Tappable again, since an object may have changed after it was found.
 */
#include "tools/player/UiTargets.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/PointerEventHandler.h"
#include "engine/ui/events/UiSystem.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/graphics/Graphic.h"

namespace tools::player {

std::optional<engine::Vec2> CentreOnScreen(const engine::GameObject& go) {
    auto rt = go.getComponent<engine::RectTransform>();
    if (!rt) return std::nullopt;
    const engine::Rect r = rt->rect();
    return rt->localToScreen({r.x + r.width / 2, r.y + r.height / 2});
}

bool Tappable(const engine::GameObject& go) {
    if (!go.activeInHierarchy() || go.destroyRequested() || !CentreOnScreen(go)) return false;
    if (!engine::CanvasGroup::interactableAt(go)) return false;
    // One pointer handler that refuses the pointer rules the object out, even if others on it
    // accept; an object without handlers passes.
    for (const auto& c : go.componentList())
        if (auto* handler = dynamic_cast<const engine::PointerEventHandler*>(c.get());
            handler && !handler->acceptsPointer())
            return false;
    return true;
}

namespace {

// Whether a tap at the object's centre lands on it or on something inside it.
bool ReachedAtCentre(const engine::GameObject& go) {
    const auto centre = CentreOnScreen(go);
    const auto hit = centre ? engine::UiSystem::raycast(*centre) : std::nullopt;
    if (!hit || !hit->graphic) return false;
    // The hit is often a child graphic, such as a label on a button, so the walk goes up the
    // parents until it meets the object.
    for (const engine::Transform* t = &hit->graphic->transform(); t; t = t->parentPtr())
        if (&t->gameObject() == &go) return true;
    return false;
}

}  // namespace

engine::Ref<engine::GameObject> FindTappable(std::string_view name) {
    std::vector<engine::Ref<engine::GameObject>> found;
    engine::World::visitObjects([&](engine::GameObject& go) {
        if (go.name() == name && Tappable(go)) found.push_back(go.ref());
        return true;
    });
    for (const auto& go : found)
        if (ReachedAtCentre(*go)) return go;
    // With none reached at its centre, the first match is returned, and it may be covered by
    // something else.
    return found.empty() ? engine::Ref<engine::GameObject>() : found.front();
}

bool TapCentre(const engine::Ref<engine::GameObject>& go) {
    if (!go || !Tappable(*go)) return false;
    // Tappable has already required a centre, so the dereference holds a value.
    engine::ui::tapAt(*CentreOnScreen(*go));
    return true;
}

}  // namespace tools::player
