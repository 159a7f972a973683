/*
 * Keeps a process-wide list of canvases and answers where each one sits: whether it covers the
 * screen, which canvas it is nested in, and its scale and size. Creating or destroying a canvas
 * updates the list and bumps a generation counter, which RectTransform compares to know when its
 * cached canvas pointer is stale. For a root overlay, size times scale factor equals the screen
 * size, and syncToScreen writes the matching pose to the Transform.
 */
#include "engine/ui/canvas/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiSystem.h"

namespace engine {

namespace {
ComponentList<Canvas>& registry() {
    static ComponentList<Canvas> list;
    return list;
}
uint64_t canvasGeneration = 0;
}  // namespace

Canvas::Canvas() {
    UiSystem::install();
    registry().add(this);
    ++canvasGeneration;
}
Canvas::~Canvas() {
    // The list is a function-local static and may be destroyed at exit before a late canvas, so
    // removal is skipped once it is gone.
    if (ComponentList<Canvas>::alive()) registry().remove(this);
    ++canvasGeneration;
}

const ComponentList<Canvas>& Canvas::all() {
    return registry();
}

uint64_t Canvas::generation() {
    return canvasGeneration;
}

void Canvas::awake() {
    if (!getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
    syncToScreen();
}

Ref<Canvas> Canvas::parentCanvas() const {
    // Matched against the few canvases there are rather than cast through every component of
    // every ancestor: layout asks this of each canvas twice a frame.
    const auto& canvases = registry().all();
    // Starts at the parent so a canvas does not find itself; the first match is the nearest.
    for (const Transform* t = transform().parentPtr(); t; t = t->parentPtr())
        for (Canvas* c : canvases)
            if (&c->gameObject() == &t->gameObject()) return Ref<Canvas>(c);
    return {};
}

bool Canvas::isRootOverlay() const {
    return renderMode == CanvasRenderMode::ScreenOverlay && !parentCanvas();
}

Ref<Canvas> Canvas::rootCanvas() {
    Ref<Canvas> c(this);
    while (auto p = c->parentCanvas()) c = p;
    return c;
}

float Canvas::scaleFactor() const {
    // A nested canvas gets 1 because its root's scale already reaches it through the transform
    // hierarchy.
    if (renderMode != CanvasRenderMode::ScreenOverlay || parentCanvas()) return 1.0f;
    auto s = getComponent<CanvasScaler>();
    return s ? s->scaleFor(UiSystem::screenSize()) : 1.0f;
}

Vec2 Canvas::size() const {
    if (isRootOverlay()) return UiSystem::screenSize() / scaleFactor();
    auto r = getComponent<RectTransform>();
    return r ? r->size() : Vec2(0.0f, 0.0f);
}

void Canvas::syncToScreen() {
    // An overlay below a plain object is left alone: its local position is relative to that
    // parent, not to the screen.
    if (!isRootOverlay() || transform().parentPtr()) return;
    const Vec2 screen = UiSystem::screenSize();
    const float s = scaleFactor();
    // A 1280x2272 screen gives the centre (640, 1136); with the default centred pivot the scaled
    // rect then starts at (0, 0).
    const Vec3 pos(screen.x * 0.5f, screen.y * 0.5f, 0.0f), scale(s, s, 1.0f);
    if (transform().localPosition() != pos) transform().setLocalPosition(pos);
    if (transform().localScale() != scale) transform().setLocalScale(scale);
    if (!sameRotation(transform().localRotation(), kQuatIdentity))
        transform().setLocalRotation(kQuatIdentity);
}

}  // namespace engine
