/*
 * Plays scripted pointer drags against a PagedScroller and a ScrollView and checks where the
 * content comes to rest. The fixture builds a fresh world with one canvas, each test adds its
 * widget under it, and drag() feeds Input a script and steps the frames that play it. Positions,
 * reused pages and reported selections are then read from the widgets. Distances are chosen
 * against the widget's size, such as 240 of a 400 wide page, so each expected result can be worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/WorldImpl.h"
#include "engine/input/Input.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/LayoutGroup.h"
#include "engine/ui/canvas/RectMask.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiSystem.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/PagedScroller.h"
#include "engine/ui/widgets/PagedScrollerPage.h"
#include "engine/ui/widgets/ScrollView.h"
#include "support/Frames.h"

using namespace engine;

namespace {

// Records the last index and position it was given. The initial -1 and -99 are values no test
// expects, so a page that was never updated stands out.
class TestPage : public Component, public PagedScrollerPage {
public:
    int index = -1;
    float position = -99;
    int contentCalls = 0;
    void updateContent(int i) override {
        index = i;
        ++contentCalls;
    }
    void updatePosition(float p) override { position = p; }
};

struct ScrollFixture : ::testing::Test {
    void SetUp() override {
        log::setEnabled(false);
        WorldImpl::get().reset();
        Time::reset();
        Input::reset();
        UiSystem::reset();
        UiSystem::install();
        canvas = GameObject::create("Canvas");
        canvas->addComponent<Canvas>();
    }
    void TearDown() override {
        // The paging test leaves the clock frozen, so the scale is put back for whatever runs
        // next.
        Time::setTimeScale(1);
        WorldImpl::get().reset();
    }
    Ref<GameObject> canvas;
};

// Plays press, moves and release over steps + 2 frames, so the release has been handled on return.
// The script starts at the next frame, as the current one has already run.
void drag(Vec2 from, Vec2 to, int steps) {
    InputScript s;
    int64_t f = Time::frame() + 1;
    s.at(f).press(from);
    // The last move already lands on the end point, so the release adds no motion. 240 pixels in
    // 30 steps is 8 per frame.
    for (int i = 1; i <= steps; ++i) s.at(f + i).move(from + (to - from) * (static_cast<float>(i) / steps));
    s.at(f + steps + 1).release(to);
    Input::setScript(s);
    testsupport::stepFrames(steps + 2);
}

}  // namespace

TEST_F(ScrollFixture, PagedScrollerRecyclesPagesAndSnapsOnTheUnscaledClock) {
    auto go = ui::createObject("Pages", canvas->transform().ref());
    go->getComponent<RectTransform>()->setSizeDelta({400, 300});
    go->addComponent<Image>();
    auto sc = go->addComponent<PagedScroller>();
    int made = 0;
    // The builder runs once for each page really created, so made tells new pages from reused
    // ones.
    sc->pageTemplate = std::make_shared<Prefab>("Page", [&made](GameObject& root) {
        ++made;
        root.addComponent<RectTransform>();
        root.addComponent<TestPage>();
    });
    std::vector<float> positions;
    std::vector<int> selections;
    sc->onPositionChanged().subscribe([&](float p) { positions.push_back(p); }).addTo(sc->lifetime());
    sc->onSelectionChanged().subscribe([&](int i) { selections.push_back(i); }).addTo(sc->lifetime());

    sc->setCount(5);
    auto shown = sc->shownPages();
    // A page's position is its index minus the scroll position plus 0.5, so 0.5 means centred:
    // item 1 at scroll 0 gives 1.5.
    ASSERT_EQ(shown.size(), 2u);  // items 0 and 1 at 0.5 and 1.5
    EXPECT_FLOAT_EQ(shown[1].second->getComponent<TestPage>()->position, 1.5f);

    sc->jumpTo(3);
    shown = sc->shownPages();
    ASSERT_EQ(shown.size(), 3u);  // items 2, 3, 4
    EXPECT_EQ(made, 3);           // two pages reused, one more made
    EXPECT_EQ(shown[1].first, 3);
    EXPECT_FLOAT_EQ(shown[1].second->getComponent<TestPage>()->position, 0.5f);
    // Only the jump is reported; setCount() did not announce item 0.
    EXPECT_EQ(selections, (std::vector<int>{3}));
    EXPECT_FLOAT_EQ(positions.back(), 3.0f);

    // Drag a little over half a page to the left, slowly: it snaps forward to item 4, while frozen.
    Time::setTimeScale(0);
    const Vec2 c{320, 568};
    // 240/400 is 0.6 of a page, so the scroller is let go near 3.6 and the nearest item is 4.
    drag(c, c - Vec2(240, 0), 30);
    EXPECT_TRUE(sc->snapping());
    // The new selection is announced on release, while the page is still moving.
    EXPECT_EQ(selections.back(), 4);
    testsupport::stepFrames(18);  // 0.3 s
    EXPECT_FALSE(sc->snapping());
    EXPECT_FLOAT_EQ(sc->position(), 4.0f);
    // A short slow drag snaps back.
    drag(c, c + Vec2(60, 0), 30);
    testsupport::stepFrames(20);
    EXPECT_FLOAT_EQ(sc->position(), 4.0f);
    EXPECT_EQ(sc->selectedIndex(), 4);
}

TEST_F(ScrollFixture, ScrollViewDragsContentWithinItsRange) {
    auto view = ui::createObject("Scroll", canvas->transform().ref());
    view->getComponent<RectTransform>()->setSizeDelta({300, 200});
    view->addComponent<Image>();
    view->addComponent<RectMask>();
    auto content = ui::createObject("Content", view->transform().ref());
    auto cr = content->getComponent<RectTransform>();
    // Anchored and pivoted at the top edge, so anchoredPosition().y is the distance scrolled: 0 at
    // the top, growing as the content moves up.
    cr->setAnchors({0, 1}, {1, 1});
    cr->setPivot({0.5f, 1});
    cr->setSizeDelta({0, 0});
    auto layout = content->addComponent<VerticalLayout>();
    layout->fitContent = true;
    layout->spacing = 10;
    for (int i = 0; i < 5; ++i)
        ui::createObject("Row" + std::to_string(i), content->transform().ref())
            ->getComponent<RectTransform>()
            ->setSizeDelta({300, 90});
    auto sv = view->addComponent<ScrollView>();
    sv->content = cr;
    // Sizes come from the layout pass, so it has to run before they are read.
    UiSystem::layoutAll();
    EXPECT_FLOAT_EQ(cr->size().y, 5 * 90 + 4 * 10);
    EXPECT_FLOAT_EQ(sv->scrollRange(), 490 - 200);
    // Row 2 starts 200 below the top.
    EXPECT_EQ(
        content->transform().find("Row2")->gameObject().getComponent<RectTransform>()->anchoredPosition(),
        Vec2(150, -200 - 45));

    const Vec2 c{320, 568};
    drag(c, c + Vec2(0, 100), 10);
    EXPECT_FLOAT_EQ(cr->anchoredPosition().y, 100.0f);
    // 100 + 500 would be 600, but the range is 290. A normalized position of 0 is the end and 1
    // the top.
    drag(c, c + Vec2(0, 500), 10);  // clamped at the end
    EXPECT_FLOAT_EQ(cr->anchoredPosition().y, 290.0f);
    EXPECT_FLOAT_EQ(sv->normalizedPosition(), 0.0f);
    sv->setNormalizedPosition(1);
    EXPECT_FLOAT_EQ(cr->anchoredPosition().y, 0.0f);
    // Rows scrolled out of the viewport are clipped from hit testing.
    EXPECT_FALSE(UiSystem::raycast({320, 568 + 150}));
}
