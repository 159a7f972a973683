/*
 * Computes the effective alpha, interactability and raycast blocking of an object by walking up
 * its ancestors and folding in the enabled groups it meets.
 */
#include "engine/ui/canvas/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Walks the enabled groups from `go` upward; fn returns false to stop early.
template <class Fn>
void forGroups(const GameObject& go, Fn&& fn) {
    for (const Transform* t = &go.transform(); t; t = t->parentPtr()) {
        for (const auto& c : t->gameObject().componentList()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            // The group is folded in before ignoreParentGroups is tested, so it still counts
            // itself and cuts off only the groups after it.
            if (!fn(*g) || g->ignoreParentGroups) return;
        }
    }
}

}  // namespace

float CanvasGroup::alphaAt(const GameObject& go) {
    float a = 1.0f;
    forGroups(go, [&](const CanvasGroup& g) {
        // Nested alphas of 0.5 and 0.5 give 0.25; without groups the result stays 1.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::interactableAt(const GameObject& go) {
    bool ok = true;
    forGroups(go, [&](const CanvasGroup& g) {
        ok = ok && g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::blocksRaycastsAt(const GameObject& go) {
    bool ok = true;
    forGroups(go, [&](const CanvasGroup& g) {
        ok = ok && g.blocksRaycasts;
        return ok;
    });
    return ok;
}

}  // namespace engine
