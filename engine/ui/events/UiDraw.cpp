/*
 * Turns the live canvases into flat lists of things to paint. The layout pass runs first, because
 * the walk reads rects and matrices that must already be current. Canvases that own a list are
 * then sorted, and a recursive walk under each one appends its graphics, handing the clip and the
 * world-to-canvas matrix down the tree. Nothing is kept between calls.
 */
#include "engine/ui/events/UiDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/RectMask.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiSystem.h"
#include "engine/ui/graphics/Graphic.h"

namespace engine {
namespace {

// A nested canvas without overrideSorting gets no entry; its graphics land in the list of the
// canvas above it.
bool ownEntry(const Canvas& c) {
    return !c.parentCanvas() || c.overrideSorting;
}

// An empty `a` means unclipped, so `b` is taken whole. Spans x 0..100 and 80..140 give x 80, width
// 20; disjoint spans 0..100 and 120..130 give width 0, not -20, so the result clips everything
// instead of turning inside out.
std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->width, b.x + b.width),
                y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void collectTree(GameObject& go, bool root, const Mat4& worldToCanvas, std::optional<Rect> clip,
                 std::vector<UiDrawItem>& out) {
    if (!go.activeInHierarchy()) return;
    if (!root)
        if (auto c = go.getComponent<Canvas>(); c && c->enabled() && c->overrideSorting)
            return;  // drawn on its own
    auto rt = go.getComponent<RectTransform>();
    if (rt) {
        // The mask is applied before this object's graphics are emitted, so it clips them as well
        // as the children. `clip` is a by-value copy, which keeps it from leaking to siblings.
        if (auto m = go.getComponent<RectMask>(); m && m->enabled()) {
            Vec3 corners[4];
            rt->worldCorners(corners);
            for (auto& p : corners) p = Vec3(worldToCanvas * Vec4(p, 1.0f));
            float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
            // A rotated mask clips to the axis-aligned box around its corners, since a clip is a
            // plain Rect.
            for (const auto& p : corners) {
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
            clip = intersect(clip, Rect{x0, y0, x1 - x0, y1 - y0});
        }
        for (const auto& c : go.componentList()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled()) continue;
            const float group = CanvasGroup::alphaAt(go);
            Vec4 color = g->color;
            color.a *= group;
            out.push_back(
                UiDrawItem{Ref<Graphic>(g), go.transform().localToWorld(), rt->rect(), color, group, clip});
        }
    }
    for (Transform* ch : go.transform().childList())
        collectTree(ch->gameObject(), false, worldToCanvas, clip, out);
}

}  // namespace

std::vector<UiCanvasDraw> UiDraw::collect() {
    UiSystem::layoutAll();
    std::vector<Ref<Canvas>> canvases;
    for (auto& c : World::findAll<Canvas>())
        if (ownEntry(*c)) canvases.push_back(c);
    // Stability matters: canvases with equal sortOrder keep their search order, so the later one
    // is painted on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Ref<Canvas>& a, const Ref<Canvas>& b) { return a->sortOrder < b->sortOrder; });
    std::vector<UiCanvasDraw> out;
    for (auto& c : canvases) {
        UiCanvasDraw d;
        d.canvas = c;
        auto root = c->rootCanvas();
        d.worldSpace = root->renderMode == CanvasRenderMode::WorldSpace;
        if (d.worldSpace) {
            d.canvasToWorld = root->transform().localToWorld();
            // A canvas scaled to nothing is drawn as nothing: its plane has no inverse.
            if (std::abs(glm::determinant(d.canvasToWorld)) < 1e-20f) continue;
            d.worldToCanvas = glm::inverse(d.canvasToWorld);
        }
        // For overlay canvases worldToCanvas is still the identity, as their world space is
        // already screen pixels.
        collectTree(c->gameObject(), true, d.worldToCanvas, std::nullopt, d.items);
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace engine
