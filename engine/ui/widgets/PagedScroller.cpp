/*
 * Turns a fractional scroll position into a small pool of page objects, laid out again whenever
 * the position or the count changes. Dragging moves the position and measures a velocity; the
 * release picks a target page and starts a snap, which update then plays frame by frame. The
 * selection follows when a snap starts or on a jump, not during the drag. Position listeners run
 * after the layout, so they see pages that match the new position.
 */
#include "engine/ui/widgets/PagedScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/PagedScrollerPage.h"

namespace engine {
namespace {

// Uses dynamic_cast because the page interface is not itself a Component. The first match wins;
// with none, the page just gets no callbacks.
PagedScrollerPage* pageOf(const Ref<GameObject>& go) {
    if (!go) return nullptr;
    for (const auto& c : go->componentList())
        if (auto* p = dynamic_cast<PagedScrollerPage*>(c.get())) return p;
    return nullptr;
}

// Fast at first, slowing into the target: t = 0.5 already gives 1 - 0.125 = 0.875.
float easeOutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

}  // namespace

// An empty list gives 0, because std::clamp needs an upper bound that is not below the lower one.
int PagedScroller::clampIndex(int i) const {
    return count_ <= 0 ? 0 : std::clamp(i, 0, count_ - 1);
}

// The result is above zero even for a missing or unsized rect, since onDrag divides by it.
float PagedScroller::extent() const {
    auto r = container ? container : getComponent<RectTransform>();
    if (!r) return 1.0f;
    const Vec2 s = r->size();
    const float e = direction == Direction::Horizontal ? s.x : s.y;
    return e > 0 ? e : 1.0f;
}

void PagedScroller::setCount(int n) {
    count_ = std::max(0, n);
    // Clamped without a selection notification; the position also stays where it was.
    selected_ = clampIndex(selected_);
    layoutPages(true);
}

void PagedScroller::setPosition(float p) {
    if (p == position_) {
        layoutPages(false);
        return;
    }
    position_ = p;
    layoutPages(false);
    positionChanged_.invoke(position_);
}

void PagedScroller::select(int index) {
    index = clampIndex(index);
    if (index == selected_) return;
    selected_ = index;
    selectionChanged_.invoke(selected_);
}

void PagedScroller::jumpTo(int index) {
    // A snap left running would pull the position away again on the next update.
    snap_.active = false;
    index = clampIndex(index);
    position_ = static_cast<float>(index);
    selected_ = index;
    layoutPages(false);
    positionChanged_.invoke(position_);
    selectionChanged_.invoke(selected_);
}

void PagedScroller::scrollTo(int index, float duration) {
    index = clampIndex(index);
    if (duration <= 0) {
        jumpTo(index);
        return;
    }
    // Starts from the current position, so retargeting in mid-snap does not jump. The snap is
    // stored before select notifies, so a listener that scrolls elsewhere is not overwritten.
    snap_ = Snap{true, position_, static_cast<float>(index), duration, 0.0f};
    select(index);
}

void PagedScroller::refresh() {
    layoutPages(true);
}

std::vector<std::pair<int, Ref<GameObject>>> PagedScroller::shownPages() const {
    std::vector<std::pair<int, Ref<GameObject>>> out;
    for (const auto& p : pages_)
        if (p.object && p.index >= 0 && p.object->activeSelf()) out.emplace_back(p.index, p.object);
    // The pool is in reuse order, not item order.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// Matches the pool to the items in view, then positions each page. forceContent also refreshes
// pages that keep their index, for when the data behind it may have changed.
void PagedScroller::layoutPages(bool forceContent) {
    const float ci = cellInterval > 0 ? cellInterval : 1.0f;
    // Items in view, by index.
    std::vector<int> wanted;
    for (int i = 0; i < count_; ++i) {
        const float p = (static_cast<float>(i) - position_) * ci + scrollOffset;
        // With interval 1, offset 0.5 and position 2, items 1, 2 and 3 land at -0.5, 0.5 and 1.5
        // and are wanted; items 0 and 4, at -1.5 and 2.5, are not.
        if (p > -ci && p < 1.0f + ci) wanted.push_back(i);
    }
    // Keep pages that still show a wanted item; free the others.
    std::vector<bool> placed(wanted.size(), false);
    for (auto& pg : pages_) {
        auto it = std::find(wanted.begin(), wanted.end(), pg.index);
        // The placed test lets one page claim an item; a second page with the same index is freed.
        if (pg.index >= 0 && it != wanted.end() && !placed[static_cast<size_t>(it - wanted.begin())]) {
            placed[static_cast<size_t>(it - wanted.begin())] = true;
        } else {
            pg.index = -1;
        }
    }
    Ref<Transform> parent = container ? container->transform().ref() : transform().ref();
    for (size_t w = 0; w < wanted.size(); ++w) {
        if (placed[w]) continue;
        auto free =
            std::find_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.index < 0 && p.object; });
        if (free == pages_.end()) {
            if (!pageTemplate) break;
            pages_.push_back(Page{instantiate(pageTemplate, parent), -1});
            // push_back may reallocate the pool, so the iterator is taken anew.
            free = pages_.end() - 1;
            if (!free->object) {
                pages_.pop_back();
                break;
            }
        }
        free->index = wanted[w];
        if (!free->object->activeSelf()) free->object->setActive(true);
        if (auto* page = pageOf(free->object)) page->updateContent(free->index);
    }
    if (forceContent) {
        for (auto& pg : pages_)
            if (pg.index >= 0 && std::find(wanted.begin(), wanted.end(), pg.index) != wanted.end())
                if (auto* page = pageOf(pg.object)) page->updateContent(pg.index);
    }
    for (auto& pg : pages_) {
        if (!pg.object) continue;
        if (pg.index < 0) {
            // Hidden pages stay in the pool for the next item that comes into view.
            if (pg.object->activeSelf()) pg.object->setActive(false);
            continue;
        }
        const float p = (static_cast<float>(pg.index) - position_) * ci + scrollOffset;
        if (placePages) {
            if (auto r = pg.object->getComponent<RectTransform>()) {
                // Equals (index - position) * extent: item 3 at position 2.25 in a 400 unit extent
                // sits at 300.
                const float along = (p - scrollOffset) / ci * extent();
                r->setAnchoredPosition(direction == Direction::Horizontal ? Vec2(along, 0.0f)
                                                                          : Vec2(0.0f, -along));
            }
        }
        if (auto* page = pageOf(pg.object)) page->updatePosition(p);
    }
    std::erase_if(pages_, [](const Page& p) { return !p.object; });
}

void PagedScroller::onBeginDrag(const PointerEvent& e) {
    snap_.active = false;
    velocity_ = 0.0f;
    lastDragTime_ = Time::unscaledTime();
    onDrag(e);
}

void PagedScroller::onDrag(const PointerEvent& e) {
    const float d = direction == Direction::Horizontal ? e.delta.x : -e.delta.y;
    // Screen pixels -> viewport units: the container's world scale maps one to the other.
    auto r = container ? container : getComponent<RectTransform>();
    const Vec3 s = r ? r->transform().lossyScale() : Vec3(1.0f);
    const float scale = direction == Direction::Horizontal ? s.x : s.y;
    // Dragging 100 pixels left at scale 2 over a 500 unit extent gives 100 / 2 / 500 = 0.1 page
    // forward, at interval and sensitivity 1.
    const float pages = -d / (scale != 0 ? scale : 1.0f) / extent() /
                        (cellInterval > 0 ? cellInterval : 1.0f) * scrollSensitivity;
    // Allows half a page of overshoot at both ends; the release clamps the target back to a real
    // item.
    const float lo = -0.5f, hi = static_cast<float>(std::max(0, count_ - 1)) + 0.5f;
    const float before = position_;
    setPosition(std::clamp(position_ + pages, lo, hi));
    const double now = Time::unscaledTime();
    const double dt = now - lastDragTime_;
    // Measured from the clamped position, so pushing against an end gives no speed. If the clock
    // has not advanced, the last velocity stands.
    if (dt > 1e-6) velocity_ = static_cast<float>((position_ - before) / dt);
    lastDragTime_ = now;
}

void PagedScroller::onEndDrag(const PointerEvent&) {
    // A finger that stopped before lifting is no flick.
    if (Time::unscaledTime() - lastDragTime_ > 0.1) velocity_ = 0.0f;
    int target = static_cast<int>(std::lround(position_));
    if (std::abs(velocity_) > flickSpeed) {
        // From 2.3, a forward flick goes to 2 + 1 = 3 and a backward one to 3 - 1 = 2.
        const int base = static_cast<int>(velocity_ > 0 ? std::floor(position_) : std::ceil(position_));
        target = base + (velocity_ > 0 ? 1 : -1);
        // A flick never skips more than the page it was moving toward.
        if (std::abs(static_cast<float>(target) - position_) > 1.0f)
            target = static_cast<int>(std::lround(position_));
    }
    scrollTo(clampIndex(target), snapDuration);
}

void PagedScroller::update() {
    if (!snap_.active) return;
    snap_.elapsed += static_cast<float>(Time::unscaledDt());
    const float t = snap_.duration > 0 ? std::min(1.0f, snap_.elapsed / snap_.duration) : 1.0f;
    if (snap_.elapsed >= snap_.duration - 1e-6f) {
        // Cleared before notifying, so a listener may start a new snap. The exact target is then
        // set, free of easing error.
        snap_.active = false;
        setPosition(snap_.to);
        return;
    }
    setPosition(snap_.from + (snap_.to - snap_.from) * easeOutCubic(t));
}

}  // namespace engine
