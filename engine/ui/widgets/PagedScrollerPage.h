#pragma once

namespace engine {

// Implemented by the root component of a PagedScroller's page template.
class PagedScrollerPage {
public:
    virtual ~PagedScrollerPage() = default;
    // The page now shows item `index` (called when a recycled page changes item).
    virtual void updateContent(int index) = 0;
    // Where the page is in the viewport: 0..1 across it, scrollOffset (0.5) for the selected page.
    virtual void updatePosition(float position) = 0;
};

}  // namespace engine
