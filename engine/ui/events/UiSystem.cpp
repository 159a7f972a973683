/*
 * Drives pointer input from the frame's input state to handler callbacks, and keeps rects laid out
 * for it. A press runs a hit test and stores the handlers it found; later moves and the release go
 * to those stored handlers, wherever the pointer has gone since. All state sits in one static
 * State, shared by the frame hooks, the posted work and the focus calls. Callbacks may destroy,
 * disable or move widgets, so handlers are looked up again from their refs before events and the
 * layout is redone before each hit test.
 */
#include "engine/ui/events/UiSystem.h"

#include <algorithm>

#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/LayoutGroup.h"
#include "engine/ui/canvas/RectMask.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/PointerEventHandler.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/widgets/InputField.h"

namespace engine {
namespace {

// SDL keycodes of the two Enter keys.
constexpr Key kKeyReturn = '\r';
constexpr Key kKeyKeypadEnter = 0x40000058;

struct Posted {
    std::function<void()> fn;
    Lifetime lifetime;
};

// One press from down to up. `lastPos` follows every move, including those below the drag
// threshold, so that each onDrag delta covers only the step since the previous move.
struct Press {
    UiSystem::Hit hit;
    Vec2 pressPos{0.0f, 0.0f};
    Vec2 lastPos{0.0f, 0.0f};
    bool dragging = false;
};

// A hook id of 0 means that the hook is not registered yet.
struct State {
    HookId eventsHook = 0, layoutHook = 0;
    Vec2 screen{640.0f, 1136.0f};
    float dragThreshold = 10.0f;
    std::vector<Posted> posted;
    std::optional<Press> press;
    Ref<InputField> focused;
};

State& st() {
    static State s;
    return s;
}

// Gives null for an empty ref, a dead or inactive component, or one that is not a handler, so
// callers can pass the handlers of a press that hit nothing.
PointerEventHandler* handlerOf(const Ref<Component>& c) {
    Component* p = c.get();
    if (!p || !p->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<PointerEventHandler*>(p);
}

// A canvas that is sorted on its own (root overlay, or a nested one with overrideSorting).
bool sortsAlone(const Canvas& c) {
    if (c.isRootOverlay()) return true;
    // Under a world-space root this ends up false, which keeps such canvases out of pointer
    // routing.
    if (!c.overrideSorting) return false;
    auto root = const_cast<Canvas&>(c).rootCanvas();
    return root && root->renderMode == CanvasRenderMode::ScreenOverlay;
}

bool enabledOn(const GameObject& go, auto pred) {
    for (const auto& c : go.componentList())
        if (c->enabled() && pred(c.get())) return true;
    return false;
}

// Walks in the reverse of the paint order, so the first match is the topmost graphic. The group
// and mask tests come before the children and the object's own graphics, so either one rules out
// the whole subtree, this object included.
Ref<Graphic> hitIn(GameObject& go, Vec2 screen, bool isCanvasRoot) {
    if (!go.activeInHierarchy()) return {};
    if (!isCanvasRoot) {
        if (auto c = go.getComponent<Canvas>(); c && c->enabled() && sortsAlone(*c))
            return {};  // its own entry
    }
    for (const auto& c : go.componentList()) {
        auto* g = dynamic_cast<CanvasGroup*>(c.get());
        if (g && g->enabled() && !g->blocksRaycasts) return {};
    }
    if (enabledOn(go, [](Component* c) { return dynamic_cast<RectMask*>(c) != nullptr; })) {
        auto r = go.getComponent<RectTransform>();
        if (r && !r->containsScreenPoint(screen)) return {};
    }
    const auto& kids = go.transform().childList();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (auto h = hitIn((*it)->gameObject(), screen, false)) return h;
    const auto& comps = go.componentList();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        auto* g = dynamic_cast<Graphic*>(it->get());
        if (!g || !g->enabled() || !g->raycastTarget) continue;
        auto r = g->rectTransform();
        if (r && r->containsScreenPoint(screen)) return Ref<Graphic>(g);
    }
    return {};
}

// Climbs from the graphic to the root and fills each role with the first enabled handler that
// wants it. The two can differ: a press on a button inside a scroller can click the button yet
// drag the scroller. acceptsPointer() is not asked here, so a handler that refuses input still
// keeps the press from those above it.
UiSystem::Hit handlersFor(const Ref<Graphic>& g) {
    UiSystem::Hit hit{g, {}, {}};
    for (const Transform* t = &g->transform(); t; t = t->parentPtr()) {
        for (const auto& c : t->gameObject().componentList()) {
            auto* h = dynamic_cast<PointerEventHandler*>(c.get());
            if (!h || !c->enabled()) continue;
            if (!hit.clickHandler && h->handlesClick()) hit.clickHandler = Ref<Component>(c.get());
            if (!hit.dragHandler && h->handlesDrag()) hit.dragHandler = Ref<Component>(c.get());
        }
        if (hit.clickHandler && hit.dragHandler) break;
    }
    return hit;
}

// Top down: each rect's ancestors are synced before it, so below the root it syncs alone.
void layoutTree(GameObject& go, bool root = true) {
    // Groups arrange before the recursion reaches the children, so what they change there is
    // synced in this same pass.
    for (const auto& c : go.componentList())
        if (auto* l = dynamic_cast<LayoutGroup*>(c.get()); l && l->enabled() && go.activeInHierarchy())
            l->arrange();
    if (auto r = go.getComponent<RectTransform>()) {
        if (root)
            r->sync();
        else
            r->syncSelf();
    }
    for (Transform* ch : go.transform().childList()) layoutTree(ch->gameObject(), false);
}

void pointerDown(Vec2 pos) {
    auto& s = st();
    auto hit = UiSystem::raycast(pos);
    // A press that hits nothing is stored too, with empty handlers; moves and the release then
    // pass through without effect.
    s.press = Press{hit.value_or(UiSystem::Hit{}), pos, pos, false};
    // A press anywhere but on the focused field ends its editing.
    if (s.focused && !(hit && hit->clickHandler == Ref<Component>(s.focused.get()))) {
        if (auto f = s.focused) f->loseFocus();
    }
    if (auto* h = handlerOf(s.press->hit.clickHandler); h && h->acceptsPointer())
        h->onPointerDown(PointerEvent{pos, pos, {0.0f, 0.0f}});
}

void pointerMove(Vec2 pos) {
    auto& s = st();
    if (!s.press) return;
    Press& p = *s.press;
    auto* drag = handlerOf(p.hit.dragHandler);
    // With a threshold of 10, a press at x 100 that moves to 106 does nothing. Moving on to 112
    // begins the drag with a delta of 12, measured from the press, and a further move to 115 sends
    // onDrag with 3. A distance of exactly 10 is not yet a drag.
    if (!p.dragging && drag && drag->acceptsPointer() && glm::length(pos - p.pressPos) > s.dragThreshold) {
        p.dragging = true;
        // The movement up to the threshold counts too, so content stays under the finger.
        drag->onBeginDrag(PointerEvent{pos, p.pressPos, pos - p.pressPos});
    } else if (p.dragging && drag && pos != p.lastPos) {
        drag->onDrag(PointerEvent{pos, p.pressPos, pos - p.lastPos});
    }
    p.lastPos = pos;
}

void pointerUp(Vec2 pos) {
    auto& s = st();
    if (!s.press) return;
    // The last step is delivered first, and it may itself start the drag, in which case the
    // release ends a drag and is no click.
    pointerMove(pos);
    Press p = *s.press;
    // The press is cleared before any release callback runs, so a callback that starts another
    // press does not have it wiped afterwards.
    s.press.reset();
    if (p.dragging) {
        if (auto* drag = handlerOf(p.hit.dragHandler))
            drag->onEndDrag(PointerEvent{pos, p.pressPos, {0.0f, 0.0f}});
        return;
    }
    auto* h = handlerOf(p.hit.clickHandler);
    if (!h || !h->acceptsPointer()) return;
    h->onPointerUp(PointerEvent{pos, p.pressPos, {0.0f, 0.0f}});
    // onPointerUp may have hidden or moved things, so the point is tested again. Handlers are
    // compared, not graphics: pressing a button's label and releasing on its background still
    // clicks.
    auto now = UiSystem::raycast(pos);
    if (now && now->clickHandler == p.hit.clickHandler && handlerOf(p.hit.clickHandler) == h &&
        h->acceptsPointer())
        h->onPointerClick(PointerEvent{pos, p.pressPos, {0.0f, 0.0f}});
}

}  // namespace

// Can be called repeatedly: each hook is added once. reset() leaves the ids alone, so installing
// after it does not double them.
void UiSystem::install() {
    auto& s = st();
    if (s.eventsHook == 0)
        s.eventsHook = addFrameHook(Phase::UiEvents, frameOrder::UiEvents, [] { UiSystem::processEvents(); });
    if (s.layoutHook == 0)
        s.layoutHook = addFrameHook(Phase::LateUpdate, frameOrder::UiLayout, [] { UiSystem::layoutAll(); });
    Input::install();
}

void UiSystem::reset() {
    auto& s = st();
    s.posted.clear();
    s.press.reset();
    s.focused.reset();
    s.screen = {640.0f, 1136.0f};
    s.dragThreshold = 10.0f;
}

Vec2 UiSystem::screenSize() {
    return st().screen;
}
void UiSystem::setScreenSize(Vec2 v) {
    // A size with a zero or negative side is ignored and the last good one stays.
    if (v.x > 0 && v.y > 0) st().screen = v;
}
float UiSystem::dragThreshold() {
    return st().dragThreshold;
}
void UiSystem::setDragThreshold(float px) {
    st().dragThreshold = px;
}

Ref<InputField> UiSystem::focusedField() {
    return st().focused;
}
void UiSystem::setFocusedField(Ref<InputField> f) {
    auto& s = st();
    if (s.focused && s.focused != f) {
        auto old = s.focused;
        // The new field is stored before the old one loses focus, so code run by loseFocus()
        // already sees the new focus. The assignment at the end overrides whatever that code set.
        s.focused = f;
        old->loseFocus();
    }
    s.focused = f;
}

std::vector<Ref<Canvas>> UiSystem::canvasesTopDown() {
    std::vector<Ref<Canvas>> all;
    for (auto& c : World::findAll<Canvas>())
        if (sortsAlone(*c)) all.push_back(c);
    // findAll is in search order (later scenes last); among equal sort orders the later wins.
    std::stable_sort(all.begin(), all.end(),
                     [](const Ref<Canvas>& a, const Ref<Canvas>& b) { return a->sortOrder > b->sortOrder; });
    // Reverses each run of equal sortOrder. A(0), B(5), C(0), D(5) sort to B, D, A, C and become
    // D, B, C, A, the exact reverse of the paint order.
    for (size_t i = 0; i < all.size();) {
        size_t j = i;
        while (j < all.size() && all[j]->sortOrder == all[i]->sortOrder) ++j;
        std::reverse(all.begin() + static_cast<long>(i), all.begin() + static_cast<long>(j));
        i = j;
    }
    return all;
}

std::optional<UiSystem::Hit> UiSystem::raycast(Vec2 screen) {
    layoutAll();
    for (auto& c : canvasesTopDown()) {
        if (auto g = hitIn(c->gameObject(), screen, true)) return handlersFor(g);
    }
    return std::nullopt;
}

void UiSystem::layoutAll() {
    Canvas::all().forEachLive([](Canvas& c) {
        // Nested canvases are reached by the walk from their root, so starting at them too would
        // lay them out twice.
        if (!c.parentCanvas()) layoutTree(c.gameObject());
    });
}

// Installing here makes posted work run even if nobody called install() before.
void UiSystem::post(std::function<void()> fn, Lifetime lifetime) {
    install();
    st().posted.push_back(Posted{std::move(fn), lifetime});
}

void UiSystem::tap(Vec2 screen) {
    pointerDown(screen);
    pointerUp(screen);
}

void UiSystem::processEvents() {
    auto& s = st();
    // The queue is moved out first: work posted by a running item waits for the next phase, and
    // the loop never walks a vector that is growing.
    auto batch = std::move(s.posted);
    s.posted.clear();
    layoutAll();
    for (auto& p : batch)
        if (p.fn && p.lifetime.alive()) p.fn();

    // Enter ends editing of the focused field.
    if (auto f = s.focused; f && (Input::keyDown(kKeyReturn) || Input::keyDown(kKeyKeypadEnter)))
        f->loseFocus();

    const PointerState ptr = Input::primary();
    if (ptr.pressed && ptr.released && ptr.held) {
        // Up and down again within one frame: the old press ends first.
        pointerUp(ptr.position);
        pointerDown(ptr.position);
        return;
    }
    // A quick tap inside one frame has pressed and released set but not held, so it goes through
    // down, move and up here in that order.
    if (ptr.pressed) pointerDown(ptr.position);
    if (ptr.held || ptr.released) pointerMove(ptr.position);
    if (ptr.released) pointerUp(ptr.position);
}

}  // namespace engine
