#pragma once
// A paged list that reuses a few page objects made from a template. The scroll position is in
// pages (page i is selected at position i). Page i sits at
//   p = (i - position) * cellInterval + scrollOffset
// across the viewport; pages with -cellInterval < p < 1 + cellInterval are shown and get
// updatePosition(p), and updateContent(i) when a recycled page takes item i. Pages place
// themselves (often by an animator scrubbed with p) unless placePages is set, in which case the
// scroller moves them along the axis by (p - scrollOffset) / cellInterval page extents.
//
// Dragging moves the position; on release it snaps to the nearest page (or the next one after a
// flick) over snapDuration on the unscaled clock, so it works while the game is frozen.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/events/PointerEventHandler.h"
#include "engine/ui/events/UiSignal.h"

namespace engine {

class Prefab;
class RectTransform;
class GameObject;

class PagedScroller : public Component, public PointerEventHandler {
public:
    enum class Direction { Horizontal, Vertical };

    Direction direction = Direction::Horizontal;
    float cellInterval = 1.0f;
    float scrollOffset = 0.5f;
    float snapDuration = 0.3f;
    float scrollSensitivity = 1.0f;
    // Pages per second above which a release moves on to the next page.
    float flickSpeed = 1.5f;
    bool placePages = false;
    std::shared_ptr<Prefab> pageTemplate;
    Ref<RectTransform> container;  // parent of the pages; defaults to this object

    int count() const { return count_; }
    // Re-lays the pages; contents are refreshed for every shown page.
    void setCount(int n);
    float position() const { return position_; }
    int selectedIndex() const { return selected_; }
    // Not animated: position = index, then position and selection notifications.
    void jumpTo(int index);
    // Animated over `duration` seconds of unscaled time.
    void scrollTo(int index, float duration);
    // Calls updateContent again on every shown page.
    void refresh();
    bool snapping() const { return snap_.active; }

    Observable<float> onPositionChanged() const { return positionChanged_.asObservable(); }
    Observable<int> onSelectionChanged() const { return selectionChanged_.asObservable(); }
    // Shown pages with their item index.
    std::vector<std::pair<int, Ref<GameObject>>> shownPages() const;

    bool handlesClick() const override { return false; }
    bool handlesDrag() const override { return true; }
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;

protected:
    void update() override;

private:
    struct Page {
        Ref<GameObject> object;
        int index = -1;
    };
    void setPosition(float p);
    void select(int index);
    void layoutPages(bool forceContent);
    float extent() const;
    int clampIndex(int i) const;

    int count_ = 0;
    float position_ = 0.0f;
    int selected_ = 0;
    std::vector<Page> pages_;
    struct Snap {
        bool active = false;
        float from = 0, to = 0, duration = 0, elapsed = 0;
    } snap_;
    float velocity_ = 0.0f;  // pages per second while dragging
    double lastDragTime_ = 0.0;
    UiSignal<float> positionChanged_;
    UiSignal<int> selectionChanged_;
};

}  // namespace engine
