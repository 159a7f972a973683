/*
 * Checks how pointer input turns into clicks, link taps and joystick motion, along with the rect
 * geometry, raycasts and draw order beneath it. The tests share a fixture that clears the global
 * world, time, input and UI state, and each builds a small object tree under one or two canvases.
 * Input enters as raw events fed to Input, as an InputScript keyed by frame number, or through
 * ui:: calls aimed at a screen point or a widget. The effects are read only after a frame has been
 * stepped, since that is when the UI phase delivers them to listeners.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldImpl.h"
#include "engine/input/Input.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiSystem.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Toggle.h"
#include "support/Frames.h"

using namespace engine;

namespace {

// The world, clock, input and UI system are global, so SetUp clears them before each test and
// installs the UI system only after its reset. A test that needs another screen size sets it
// itself.
struct UiFixture : ::testing::Test {
    void SetUp() override {
        log::setEnabled(false);
        WorldImpl::get().reset();
        Time::reset();
        Input::reset();
        UiSystem::reset();
        UiSystem::install();
        UiSystem::setScreenSize({640, 1136});
    }
    void TearDown() override { WorldImpl::get().reset(); }

    // Without a CanvasScaler, one canvas unit is one screen pixel at the fixture's screen size.
    // That is why the tests can add button offsets straight to centre().
    Ref<Canvas> canvas(const std::string& name, int sortOrder) {
        auto go = GameObject::create(name);
        auto c = go->addComponent<Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }
    // A button with an image of the given size, centred at `pos` (canvas units from the centre).
    Ref<Button> button(const std::string& name, Ref<GameObject> parent, Vec2 pos, Vec2 size, int* clicks) {
        auto go = ui::createObject(name, parent->transform().ref());
        go->getComponent<RectTransform>()->setSizeDelta(size);
        go->getComponent<RectTransform>()->setAnchoredPosition(pos);
        go->addComponent<Image>();
        auto b = go->addComponent<Button>();
        // The subscription ends with the button, but the lambda keeps a raw pointer, so the
        // counter has to outlive any click that is still to be delivered. A null counter leaves
        // the button without a listener.
        if (clicks) b->onClick().subscribe([clicks](Unit) { ++*clicks; }).addTo(b->lifetime());
        return b;
    }
    // A full-screen raycast target (an input-blocking panel).
    Ref<GameObject> blocker(Ref<GameObject> parent) {
        auto go = ui::createObject("Block", parent->transform().ref());
        go->getComponent<RectTransform>()->stretchToParent();
        // The image is what makes the panel a raycast target. Alpha 0 hides it but does not take
        // it out of hit testing.
        go->addComponent<Image>()->color = {0, 0, 0, 0};
        return go;
    }
    // Half of the fixture's 640 by 1136 screen; it does not follow a later setScreenSize.
    static Vec2 centre() { return {320, 568}; }
};

// Only feeds the event: a frame must be stepped before the UI reacts to it. The same holds for
// release().
void press(Vec2 p) {
    Input::feed({InputEvent::Kind::PointerDown, 0, p, 0});
}
void release(Vec2 p) {
    Input::feed({InputEvent::Kind::PointerUp, 0, p, 0});
}

}  // namespace

TEST_F(UiFixture, RectGeometryAndScreenConversion) {
    UiSystem::setScreenSize({1280, 2272});
    auto c = canvas("Canvas", 0);
    c->gameObject().addComponent<CanvasScaler>();
    // 1280 / 640 and 2272 / 1136 are both 2, so the canvas stays 640 by 1136 units while each unit
    // covers two pixels.
    EXPECT_FLOAT_EQ(c->scaleFactor(), 2.0f);
    EXPECT_EQ(c->size(), Vec2(640, 1136));

    // Anchored to the top-right corner, pivot at its own top-right, 20 units in.
    auto go = ui::createObject("Corner", c->transform().ref());
    auto r = go->getComponent<RectTransform>();
    r->setAnchors({1, 1}, {1, 1});
    r->setPivot({1, 1});
    r->setSizeDelta({100, 50});
    r->setAnchoredPosition({-20, -20});
    // Local coordinates start at the pivot. With the pivot in the top-right corner, the 100 by 50
    // rect lies wholly at negative x and y.
    EXPECT_EQ(r->rect(), (Rect{-100, -50, 100, 50}));
    // The 20-unit inset becomes 40 pixels at scale 2. Screen y grows upwards, so the top edge is
    // at 2272.
    EXPECT_EQ(r->localToScreen({0, 0}), std::optional<Vec2>(Vec2(1280 - 40, 2272 - 40)));
    // The way back divides by the scale: 200 pixels left of the pivot is 100 units.
    EXPECT_EQ(r->screenToLocal({1280 - 40 - 200, 2272 - 40}), std::optional<Vec2>(Vec2(-100, 0)));
    // The right edge is at x = 1240, so these two points lie one pixel inside and one pixel
    // outside it.
    EXPECT_TRUE(r->containsScreenPoint({1280 - 41, 2272 - 41}));
    EXPECT_FALSE(r->containsScreenPoint({1280 - 39, 2272 - 41}));

    // Stretched children follow the parent's size; a direct write to the transform is adopted.
    auto fill = ui::createObject("Fill", go->transform().ref());
    auto fr = fill->getComponent<RectTransform>();
    fr->stretchToParent();
    EXPECT_EQ(fr->size(), Vec2(100, 50));
    // No frame is stepped before the child's size is read again, so the new parent width must show
    // at once.
    r->setSizeDelta({200, 50});
    EXPECT_EQ(fr->size(), Vec2(200, 50));
    go->transform().setLocalPosition({10, 20, 0});
    // The local position counts from the canvas centre and the anchored position from the
    // top-right anchor, which is at (320, 568) from that centre. So (10, 20) becomes (-310, -548).
    EXPECT_EQ(r->anchoredPosition(), Vec2(10 - 320, 20 - 568));

    // A screen-size change moves corner-anchored objects with the corner.
    UiSystem::setScreenSize({640, 1136});
    // The direct write above replaced the inset, so it is set again. The scale is now 1, which
    // puts the pivot 20 pixels from each edge: 640 - 20 and 1136 - 20.
    r->setAnchoredPosition({-20, -20});
    EXPECT_EQ(r->localToScreen({0, 0}), std::optional<Vec2>(Vec2(620, 1116)));
}

TEST_F(UiFixture, HitTestingOrderAndBlocking) {
    auto low = canvas("Low", 0);
    auto high = canvas("High", 10);
    int lowClicks = 0, highClicks = 0, topSibling = 0;
    auto lowBtn = button("LowBtn", low->gameObject().ref(), {0, 0}, {200, 200}, &lowClicks);
    auto highBtn = button("HighBtn", high->gameObject().ref(), {0, 0}, {100, 100}, &highClicks);

    // The higher sort order wins where both overlap; elsewhere the lower canvas gets the hit.
    auto hit = UiSystem::raycast(centre());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->clickHandler, Ref<Component>(highBtn.get()));
    // HighBtn reaches 50 units from the centre and LowBtn 100, so a point 80 to the right lies on
    // LowBtn alone.
    hit = UiSystem::raycast(centre() + Vec2(80, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->clickHandler, Ref<Component>(lowBtn.get()));
    EXPECT_FALSE(UiSystem::raycast({5, 5}));

    // Within a canvas the later sibling is on top.
    auto over = button("Over", low->gameObject().ref(), {80, 0}, {50, 50}, &topSibling);
    EXPECT_EQ(UiSystem::raycast(centre() + Vec2(80, 0))->clickHandler, Ref<Component>(over.get()));

    // blocksRaycasts = false removes the high canvas's subtree; an alpha-0 panel still blocks.
    auto group = high->gameObject().addComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(UiSystem::raycast(centre())->clickHandler, Ref<Component>(lowBtn.get()));
    group->blocksRaycasts = true;
    auto panel = blocker(high->gameObject().ref());  // later sibling: above HighBtn
    hit = UiSystem::raycast(centre() + Vec2(80, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->graphic->gameObject().name(), "Block");
    // The panel has an image but no click handler. The hit still counts and names the graphic, and
    // the search does not go on to the buttons below.
    EXPECT_FALSE(hit->clickHandler);

    // Through real input: the panel swallows the tap; without it the button gets it.
    press(centre());
    testsupport::stepFrame();
    release(centre());
    testsupport::stepFrame();
    EXPECT_EQ(highClicks + lowClicks, 0);
    panel->setActive(false);
    // Press and release arrive in the same frame here, and that still makes one full click.
    press(centre());
    release(centre());
    testsupport::stepFrame();
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
}

TEST_F(UiFixture, ClickIsPressAndReleaseOnTheSameWidget) {
    auto c = canvas("Canvas", 0);
    int a = 0, b = 0;
    button("A", c->gameObject().ref(), {-100, 0}, {100, 100}, &a);
    button("B", c->gameObject().ref(), {100, 0}, {100, 100}, &b);
    const Vec2 pa = centre() + Vec2(-100, 0), pb = centre() + Vec2(100, 0);

    // The two buttons span -150 to -50 and 50 to 150 around the centre, so pa and pb each lie on
    // exactly one of them.
    press(pa);
    testsupport::stepFrame();
    EXPECT_EQ(a, 0);  // not on the press
    release(pa);
    testsupport::stepFrame();
    EXPECT_EQ(a, 1);  // in the release frame's UI phase

    press(pa);
    testsupport::stepFrame();
    release(pb);  // slid off onto another button
    testsupport::stepFrame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    // A double tap: one click per press/release pair, also at time scale 0.
    Time::setTimeScale(0);
    InputScript s;
    // Script entries are keyed by absolute frame number. The next frame to be stepped is frame() +
    // 1, so the four events fall exactly into the four frames stepped below.
    const int64_t f = Time::frame() + 1;
    s.at(f).press(pb);
    s.at(f + 1).release(pb);
    s.at(f + 2).press(pb);
    s.at(f + 3).release(pb);
    Input::setScript(s);
    testsupport::stepFrames(4);
    EXPECT_EQ(b, 2);
    Time::setTimeScale(1);
}

TEST_F(UiFixture, NonInteractableBlocksWithoutClick) {
    auto c = canvas("Canvas", 0);
    int under = 0, top = 0;
    button("Under", c->gameObject().ref(), {0, 0}, {300, 300}, &under);
    auto t = button("Top", c->gameObject().ref(), {0, 0}, {100, 100}, &top);
    t->interactable = false;
    // The tap goes through a raycast at the point, while ui::click names the button directly. Both
    // must respect interactable, and the tap must not fall through to the larger button
    // underneath.
    ui::tapAt(centre());
    ui::click(t);
    testsupport::stepFrame();
    EXPECT_EQ(top, 0);
    EXPECT_EQ(under, 0);
    // A CanvasGroup that is not interactable gates its buttons the same way.
    t->interactable = true;
    auto g = c->gameObject().addComponent<CanvasGroup>();
    g->interactable = false;
    ui::click(t);
    testsupport::stepFrame();
    EXPECT_EQ(top, 0);
    g->interactable = true;
    ui::click(t);
    ui::tapAt(centre());
    testsupport::stepFrame();
    // The direct click and the tap were both issued before one frame, and each counts: 0 + 2.
    EXPECT_EQ(top, 2);
    // Inactive buttons get nothing from the test API either.
    t->gameObject().setActive(false);
    ui::click(t);
    testsupport::stepFrame();
    EXPECT_EQ(top, 2);
}

TEST_F(UiFixture, TestApiIsDeliveredInTheNextUiPhase) {
    auto c = canvas("Canvas", 0);
    int clicks = 0;
    auto b = button("OK", c->gameObject().ref(), {0, 0}, {100, 100}, nullptr);
    Lifetime bound;
    {
        // The inner scope ends the subscription at a chosen moment. The second click is requested
        // while the listener is alive, but the scope closes before the frame that would deliver
        // it, so the count stays at 1.
        LifetimeSource owner;
        b->onClick().subscribe([&](Unit) { ++clicks; }).addTo(owner.lifetime());
        ui::click(b);
        EXPECT_EQ(clicks, 0);
        testsupport::stepFrame();
        EXPECT_EQ(clicks, 1);
        ui::click(b);
    }  // the listener's lifetime ends before delivery
    testsupport::stepFrame();
    EXPECT_EQ(clicks, 1);

    // removeAllListeners cuts stream subscriptions too; a subscription kept past its widget is inert.
    int streamed = 0;
    Disposable keep = b->onClick().throttleFirst(0.5).subscribe([&](Unit) { ++streamed; });
    ui::click(b);
    ui::click(b);  // same frame: throttled
    testsupport::stepFrame();
    EXPECT_EQ(streamed, 1);
    b->removeAllListeners();
    // These frames have to span more than the 0.5 s throttle window. Otherwise the throttle, and
    // not removeAllListeners, could explain the unchanged count.
    testsupport::stepFrames(40);
    ui::click(b);
    testsupport::stepFrame();
    EXPECT_EQ(streamed, 1);
    // The button accepts new subscriptions after the removal. This one is not tied to the button's
    // lifetime, so keep still holds it once the button is destroyed.
    keep = b->onClick().subscribe([&](Unit) { ++streamed; });

    // Found by object path.
    EXPECT_EQ(ui::find<Button>("Canvas/OK"), b);
    EXPECT_FALSE(ui::find<Button>("Canvas/Nope"));

    auto tg = ui::createObject("Toggle", c->transform().ref())->addComponent<Toggle>();
    std::vector<bool> seen;
    // Passing true also reports the current value on subscribing, which gives the leading false.
    // The second setToggle changes nothing and so adds no entry.
    tg->onValueChanged(true).subscribe([&](bool v) { seen.push_back(v); }).addTo(tg->lifetime());
    ui::setToggle(tg, true);
    ui::setToggle(tg, true);
    testsupport::stepFrame();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    auto field = ui::createObject("Field", c->transform().ref())->addComponent<InputField>();
    field->digitsOnly = true;
    std::vector<std::string> ended;
    field->onEndEdit().subscribe([&](const std::string& s) { ended.push_back(s); }).addTo(field->lifetime());
    // With digitsOnly set, the letter, the space and the escaped bytes are dropped, and both the
    // event and the stored text hold "123".
    ui::endEdit(field, "1a2 3\xE2\x88\x92");
    testsupport::stepFrame();
    EXPECT_EQ(ended, (std::vector<std::string>{"123"}));
    EXPECT_EQ(field->text(), "123");
    EXPECT_FALSE(Input::textInputFocused());

    destroy(b->gameObject().ref());
    testsupport::stepFrame();
    keep.dispose();  // the button is gone
}

namespace {
// Opens the link under a click, like a hyperlink component on a rich text.
class LinkOpener : public Component, public PointerEventHandler {
public:
    std::vector<std::string> opened;
    // Needs a Text on the same object, as the pointer is used without a check. A click outside a
    // link gives an empty optional and records nothing.
    void onPointerClick(const PointerEvent& e) override {
        if (auto id = getComponent<Text>()->linkAt(e.position)) opened.push_back(*id);
    }
};
}  // namespace

TEST_F(UiFixture, LinkTapInsideAndOutsideTheLinkRect) {
    auto c = canvas("Canvas", 0);
    auto go = ui::createObject("Terms", c->transform().ref());
    go->getComponent<RectTransform>()->setSizeDelta({600, 100});
    auto text = go->addComponent<Text>();
    text->setText("Please read the <link=\"https://example.com/terms\">terms</link> first");
    text->alignment = TextAlignment::MiddleCenter;
    auto opener = go->addComponent<LinkOpener>();

    const auto& lay = text->layout();
    ASSERT_EQ(lay.linkBoxes().size(), 1u);
    const auto& box = lay.linkBoxes()[0];
    // Goes from layout box coordinates to the object's local space and then to the screen, the
    // space in which linkAt and tapAt take their points.
    const Vec2 inside = *go->getComponent<RectTransform>()->localToScreen(
        text->boxToLocal({(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2}));
    const Vec2 outside = *go->getComponent<RectTransform>()->localToScreen(
        text->boxToLocal({box.x0 - 30, (box.y0 + box.y1) / 2}));
    EXPECT_EQ(text->linkAt(inside), std::optional<std::string>("https://example.com/terms"));
    EXPECT_EQ(text->linkAt(outside), std::nullopt);

    ui::tapAt(outside);
    testsupport::stepFrame();
    EXPECT_TRUE(opener->opened.empty());
    ui::tapAt(inside);
    testsupport::stepFrame();
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://example.com/terms"}));

    // A scaled-up parent (a popup's Show animation) moves the link rectangle with it.
    c->transform().find("Terms")->setLocalScale({2, 2, 1});
    // The box itself is reused as it was; the new scale enters through localToScreen, and linkAt
    // has to undo it in the same way.
    const Vec2 scaledInside = *go->getComponent<RectTransform>()->localToScreen(
        text->boxToLocal({(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2}));
    EXPECT_EQ(text->linkAt(scaledInside), std::optional<std::string>("https://example.com/terms"));
}

#include "engine/ui/events/UiDraw.h"
#include "engine/ui/widgets/VirtualJoystick.h"

TEST_F(UiFixture, DrawOrderFollowsSortOrderAndSiblings) {
    auto top = canvas("Top", 5);
    auto bottom = canvas("Bottom", -1);
    auto a = ui::createObject("A", bottom->transform().ref());
    a->addComponent<Image>();
    auto b = ui::createObject("B", bottom->transform().ref());
    b->addComponent<Image>()->color = {1, 0, 0, 0.5f};
    ui::createObject("B1", b->transform().ref())->addComponent<Image>();
    ui::createObject("T", top->transform().ref())->addComponent<Text>()->setText("hi");
    // Group alpha multiplies the graphic's own alpha: 0.5 * 0.5 gives the 0.25 expected for B.
    b->addComponent<CanvasGroup>()->alpha = 0.5f;

    const auto draw = UiDraw::collect();
    ASSERT_EQ(draw.size(), 2u);
    // Canvases come in ascending sort order, so -1 precedes 5 although Top was created first.
    // Within a canvas, siblings keep their order and a child follows its parent.
    EXPECT_EQ(draw[0].canvas, bottom);
    ASSERT_EQ(draw[0].items.size(), 3u);
    EXPECT_EQ(draw[0].items[0].graphic->gameObject().name(), "A");
    EXPECT_EQ(draw[0].items[1].graphic->gameObject().name(), "B");
    EXPECT_FLOAT_EQ(draw[0].items[1].color.a, 0.25f);
    EXPECT_EQ(draw[0].items[2].graphic->gameObject().name(), "B1");
    EXPECT_EQ(draw[1].canvas, top);
}

TEST_F(UiFixture, JoystickFollowsTheDragFromWherePressed) {
    auto c = canvas("Canvas", 0);
    auto area = ui::createObject("Stick", c->transform().ref());
    area->getComponent<RectTransform>()->stretchToParent();
    // The invisible image gives the full-screen area something for the press to hit.
    area->addComponent<Image>()->color = {0, 0, 0, 0};
    auto stick = area->addComponent<VirtualJoystick>();
    stick->radius = 100;
    InputScript s;
    const int64_t f = Time::frame() + 1;
    s.at(f).press({100, 100});
    s.at(f + 1).move({150, 100});
    s.at(f + 2).move({400, 100});
    s.at(f + 3).release({400, 100});
    Input::setScript(s);
    testsupport::stepFrame();
    EXPECT_TRUE(stick->held());
    EXPECT_EQ(stick->direction(), Vec2(0, 0));
    testsupport::stepFrame();
    // The direction is the offset from the press point divided by the radius: (150 - 100) / 100 =
    // 0.5. The next move gives 300 / 100 = 3, which is cut to 1.
    EXPECT_NEAR(stick->direction().x, 0.5f, 1e-6);
    testsupport::stepFrame();
    EXPECT_NEAR(stick->direction().x, 1.0f, 1e-6);  // clamped to length 1
    testsupport::stepFrame();
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(stick->direction(), Vec2(0, 0));
    // The override works without a held stick and is limited to length 1 as well, so (0, 2) reads
    // as (0, 1).
    Input::setJoystickOverride({0, 2});
    EXPECT_EQ(stick->direction(), Vec2(0, 1));
    Input::setJoystickOverride({0, 0});
}
