/*
 * Derives each rect on demand from its parent chain, and stores only anchors, pivot, size delta
 * and anchored position. Size reads climb the parents until a canvas or a missing rect ends the
 * recursion. Setters adopt any outside move of the Transform, change their field, then write the
 * local position back; adopting later would measure that move against the new layout. Conversions
 * sync the ancestors first, so they use current poses.
 */
#include "engine/ui/canvas/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/canvas/Canvas.h"

namespace engine {
namespace {

const RectTransform* parentRect(const Transform& t) {
    const Transform* p = t.parentPtr();
    if (!p) return nullptr;
    auto r = p->gameObject().getComponent<RectTransform>();
    return r.get();
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

RectTransform::RectTransform() = default;

Canvas* RectTransform::ownCanvas() const {
    // A null result is cached too, so objects without a canvas also skip the lookup until the
    // generation changes.
    if (ownCanvasGeneration_ != Canvas::generation()) {
        ownCanvas_ = gameObject().getComponent<Canvas>().get();
        ownCanvasGeneration_ = Canvas::generation();
    }
    return ownCanvas_;
}

bool RectTransform::drivenByCanvas() const {
    Canvas* c = ownCanvas();
    return c && c->isRootOverlay();
}

Vec2 RectTransform::parentSize() const {
    if (const RectTransform* p = parentRect(transform())) return p->size();
    if (const Transform* pt = transform().parentPtr())
        if (auto c = pt->gameObject().getComponent<Canvas>()) return c->size();
    return {0.0f, 0.0f};
}

Vec2 RectTransform::size() const {
    if (drivenByCanvas()) return ownCanvas()->size();
    // Parent width 800, anchors 0..1 and sizeDelta -20 give 780; with equal anchors the parent
    // term vanishes and sizeDelta is the size.
    return parentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
    const Vec2 ps = parentSize();
    Vec2 parentPivot{0.5f, 0.5f};
    if (const RectTransform* p = parentRect(transform())) parentPivot = p->pivot();
    const Vec2 parentMin = -parentPivot * ps;
    // Parent width 800 with pivot 0.5 starts at -400; anchors 0..1 and own pivot 0.25 put the
    // reference at -200.
    return parentMin + ps * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::adoptOutsideWrite() const {
    if (drivenByCanvas()) return;
    const Vec3 lp = transform().localPosition();
    // Exact comparison works because lastWritten_ holds the very floats stored. With the reference
    // at -200, an outside x of -150 becomes an anchored x of 50.
    if (written_ && (lp.x != lastWritten_.x || lp.y != lastWritten_.y))
        anchored_ = Vec2(lp.x, lp.y) - anchorReference();
}

void RectTransform::writeLocal() const {
    if (drivenByCanvas()) return;
    const Vec2 p = anchorReference() + anchored_;
    // A NaN or infinite result never reaches the Transform, which keeps its position.
    if (!finite(p)) return;
    // Start from the current position so that z survives.
    Vec3 lp = transform().localPosition();
    if (lp.x != p.x || lp.y != p.y) {
        lp.x = p.x;
        lp.y = p.y;
        transform().setLocalPosition(lp);
    }
    lastWritten_ = p;
    written_ = true;
}

void RectTransform::sync() const {
    if (const RectTransform* p = parentRect(transform())) p->sync();
    syncSelf();
}

void RectTransform::syncSelf() const {
    // On a root overlay canvas this is the only step with effect: the two calls below return at
    // once.
    if (Canvas* c = ownCanvas()) c->syncToScreen();
    adoptOutsideWrite();
    writeLocal();
}

Vec2 RectTransform::anchoredPosition() const {
    adoptOutsideWrite();
    return anchored_;
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    adoptOutsideWrite();
    anchored_ = v;
    writeLocal();
}

void RectTransform::setAnchorMin(Vec2 v) {
    adoptOutsideWrite();
    // anchored_ stays, so the rect moves: in an 800 wide parent, anchors 0.5..0.5 changed to
    // 0..0.5 shift a centred pivot by -200 and widen the rect by 400.
    anchorMin_ = v;
    writeLocal();
}

void RectTransform::setAnchorMax(Vec2 v) {
    adoptOutsideWrite();
    anchorMax_ = v;
    writeLocal();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    adoptOutsideWrite();
    anchorMin_ = min;
    anchorMax_ = max;
    writeLocal();
}

void RectTransform::setPivot(Vec2 v) {
    adoptOutsideWrite();
    pivot_ = v;
    writeLocal();
}

void RectTransform::setSizeDelta(Vec2 v) {
    adoptOutsideWrite();
    sizeDelta_ = v;
    writeLocal();
}

void RectTransform::setSize(Vec2 s) {
    // Holds for the parent's present size only; with stretched anchors a later parent resize
    // changes the size again.
    setSizeDelta(s - parentSize() * (anchorMax_ - anchorMin_));
}

void RectTransform::stretchToParent() {
    adoptOutsideWrite();
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    sizeDelta_ = {0.0f, 0.0f};
    anchored_ = {0.0f, 0.0f};
    writeLocal();
}

Vec3 RectTransform::localToWorld(Vec2 local) const {
    sync();
    return transform().transformPoint(Vec3(local, 0.0f));
}

std::optional<Vec2> RectTransform::worldToLocal(Vec3 world) const {
    sync();
    const Mat4 m = transform().localToWorld();
    // Any axis scaled to 0, z included, makes the matrix singular.
    if (std::abs(glm::determinant(m)) < 1e-12f) return std::nullopt;
    const Vec4 l = glm::inverse(m) * Vec4(world, 1.0f);
    const Vec2 out{l.x, l.y};
    if (!finite(out)) return std::nullopt;
    return out;
}

bool RectTransform::underScreenOverlay() const {
    auto c = canvas();
    if (!c) return false;
    // The root decides, so a nested canvas's own renderMode has no say.
    auto root = c->rootCanvas();
    return root && root->renderMode == CanvasRenderMode::ScreenOverlay;
}

std::optional<Vec2> RectTransform::screenToLocal(Vec2 screen) const {
    if (!underScreenOverlay()) return std::nullopt;
    return worldToLocal(Vec3(screen, 0.0f));
}

std::optional<Vec2> RectTransform::localToScreen(Vec2 local) const {
    if (!underScreenOverlay()) return std::nullopt;
    const Vec3 w = localToWorld(local);
    return Vec2(w.x, w.y);
}

std::optional<Vec2> RectTransform::screenToCanvas(Vec2 screen) const {
    auto c = canvas();
    if (!c) return std::nullopt;
    auto root = c->rootCanvas();
    if (!root || root->renderMode != CanvasRenderMode::ScreenOverlay) return std::nullopt;
    const float s = root->scaleFactor();
    // At scale factor 1.5, pixel 960 becomes 640 units.
    return screen / s;
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    // Converted first, because this syncs the ancestors before rect() is read.
    auto l = screenToLocal(screen);
    return l && rect().contains(*l);
}

void RectTransform::worldCorners(Vec3 out[4]) const {
    const Rect r = rect();
    out[0] = localToWorld({r.x, r.y});
    out[1] = localToWorld({r.x, r.y + r.height});
    out[2] = localToWorld({r.x + r.width, r.y + r.height});
    out[3] = localToWorld({r.x + r.width, r.y});
}

Ref<Canvas> RectTransform::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

}  // namespace engine
