// Input and window events in the window: clicks reach the widget the layout puts there (the one
// ui::click names headless), focus and minimising pause, closing pauses and quits.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "WindowedTest.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/PauseEvents.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiSystem.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/VirtualJoystick.h"

namespace {

using engine::Vec2;
using engine::Vec4;

// Keeps each value passed to onApplicationPause in call order, so a test can check the component
// callback against the pauseEvents() stream and catch a repeated or missing call.
class PauseProbe : public engine::Component {
public:
    std::vector<bool> seen;
    void onApplicationPause(bool p) override { seen.push_back(p); }
};

class WindowInputTest : public rendertest::WindowedTest {
protected:
    // A button together with the number of times its onClick has fired; the tests compare these
    // counts to tell which widget a click reached.
    struct Clickable {
        engine::Ref<engine::Button> button;
        int clicks = 0;
    };

    // An ASSERT in the base SetUp returns only from that function, so the fatal failure is checked
    // here before anything is built on an app that may not be open. The last frame lets the layout
    // run before a test reads a rect.
    void SetUp() override {
        WindowedTest::SetUp();
        if (HasFatalFailure()) return;
        auto root = engine::GameObject::create("Canvas");
        root->addComponent<engine::Canvas>();
        root->addComponent<engine::CanvasScaler>();  // 640 x 1136 reference, scaled to the window
        canvas_ = root;
        a_ = make("A", {-150, 0}, {0.9f, 0.2f, 0.2f, 1});
        b_ = make("B", {150, 0}, {0.2f, 0.3f, 0.9f, 1});
        frames(1);
    }

    // Adds a button at pos, in reference units, and returns a pointer to its counter. The onClick
    // handler holds the deque element by reference, so the element must stay at its address for as
    // long as the button can fire.
    Clickable* make(const char* name, Vec2 pos, Vec4 color) {
        auto go = engine::ui::createObject(name, canvas_->transform().ref());
        auto rt = go->getComponent<engine::RectTransform>();
        rt->setSizeDelta({200, 120});
        rt->setAnchoredPosition(pos);
        go->addComponent<engine::Image>()->color = color;
        auto& c = clickables_.emplace_back();
        c.button = go->addComponent<engine::Button>();
        c.button->onClick().subscribe([&c](engine::Unit) { ++c.clicks; }).release();
        return &c;
    }

    // A point of a widget's rect, (0, 0) its bottom-left and (1, 1) its top-right corner.
    static Vec2 at(const Clickable& c, float u, float v) {
        // Works from the rect as it is laid out now, so call it again after the layout changes.
        // Values of u and v outside 0 to 1 give points beyond the widget.
        auto rt = c.button->getComponent<engine::RectTransform>();
        const auto r = rt->rect();
        return *rt->localToScreen({r.x + r.width * u, r.y + r.height * v});
    }

    engine::Ref<engine::GameObject> canvas_;
    // A deque, because emplace_back leaves the addresses of earlier elements unchanged. The click
    // handlers, a_ and b_ all point into it; a vector could move its elements when the second
    // button is added.
    std::deque<Clickable> clickables_;
    Clickable* a_ = nullptr;
    Clickable* b_ = nullptr;
};

TEST_F(WindowInputTest, AClickInTheWindowReachesTheButtonUiClickNames) {
    // Drawn where its rect says: the click below aims by the same rect.
    auto shot = capture("buttons");
    ASSERT_TRUE(shot);
    const Vec2 mid = at(*b_, 0.5f, 0.5f);
    // The image colour is expected unchanged in the shot, which ties the rect used for aiming to
    // what is really drawn there.
    EXPECT_TRUE(rendertest::near(shot->pixel(static_cast<int>(mid.x), static_cast<int>(mid.y)),
                                 {0.2f, 0.3f, 0.9f, 1}));

    // The click is only queued here; the count can change once the following frames have handled
    // the events.
    pushClick(mid);
    frames(2);
    EXPECT_EQ(b_->clicks, 1);
    EXPECT_EQ(a_->clicks, 0);

    // The headless route must arrive at the same button, so the count goes from 1 to 2 on the same
    // counter.
    engine::ui::click(b_->button);
    frames(1);
    EXPECT_EQ(b_->clicks, 2);

    // Just inside the edges counts, just outside does not.
    pushClick(at(*b_, 0.0f, 0.5f) + Vec2(2, 0));
    frames(2);
    EXPECT_EQ(b_->clicks, 3);
    // Both misses are queued before the frames run: one 3 pixels left of the left edge, the other
    // 3 above the top, as y grows upwards. The counts must stay at 3 and 0.
    pushClick(at(*b_, 0.0f, 0.5f) - Vec2(3, 0));
    pushClick(at(*b_, 0.5f, 1.0f) + Vec2(0, 3));
    frames(2);
    EXPECT_EQ(b_->clicks, 3);
    EXPECT_EQ(a_->clicks, 0);

    pushClick(at(*a_, 0.3f, 0.7f));
    frames(2);
    EXPECT_EQ(a_->clicks, 1);
}

TEST_F(WindowInputTest, ATouchDragSteersTheJoystickAndTheKeysDoWhileNoTouchHoldsIt) {
    auto go = engine::ui::createObject("Joystick", canvas_->transform().ref());
    go->getComponent<engine::RectTransform>()->stretchToParent();
    go->transform().setSiblingIndex(0);  // under the buttons
    go->addComponent<engine::Image>()->color = {0, 0, 0, 0};
    auto stick = go->addComponent<engine::VirtualJoystick>();
    // Drag offsets are measured against this radius: 50 pixels to the right reads as 0.5, and 100
    // or more as full deflection.
    stick->radius = 100;
    frames(1);
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    const auto finger = rendertest::pushFinger;
    // Queues a key event for the current window with only the key symbol filled in. A key counts
    // as held from its SDL_KEYDOWN until the matching SDL_KEYUP is pushed, which the steps below
    // rely on.
    auto key = [&](uint32_t type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(w);
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    };
    const Vec2 centre(100, 150);  // below the buttons
    finger(SDL_FINGERDOWN, centre);
    frames(1);
    ASSERT_TRUE(stick->held());
    // The stick takes its centre from where the finger lands, not from the middle of its own rect,
    // which covers the whole canvas.
    EXPECT_NEAR(glm::distance(stick->centre(), centre), 0.0f, 1.5f);
    struct Step {
        Vec2 offset;
        Vec2 direction;
    };
    // Each offset is taken from the touch-down point, not from the step before. (0, 300) is three
    // radii long and is cut to (0, 1); (-60, -80) has length 100, exactly one radius, so it gives
    // (-0.6, -0.8) without clamping.
    const Step drags[] = {
        {{50, 0}, {0.5f, 0}}, {{0, 300}, {0, 1}} /* clamped */, {{-60, -80}, {-0.6f, -0.8f}}};
    for (const Step& d : drags) {
        finger(SDL_FINGERMOTION, centre + d.offset);
        frames(1);
        EXPECT_NEAR(stick->direction().x, d.direction.x, 0.02f) << d.offset.x << "," << d.offset.y;
        EXPECT_NEAR(stick->direction().y, d.direction.y, 0.02f) << d.offset.x << "," << d.offset.y;
    }
    // A key held during the drag changes nothing; after the release it steers.
    key(SDL_KEYDOWN, SDLK_d);
    frames(1);
    EXPECT_NEAR(stick->direction().x, -0.6f, 0.02f);
    // D is still down when the finger lifts, so the direction goes straight from the drag's value
    // to the key's (1, 0) with no new key press.
    finger(SDL_FINGERUP, centre + Vec2(-60, -80));
    frames(1);
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(stick->direction(), Vec2(1, 0));
    // D and Up together make (1, 1), which is scaled to length 1: 1 / sqrt(2) = 0.7071 on each
    // axis, so a diagonal is no stronger than a single key.
    key(SDL_KEYDOWN, SDLK_UP);
    frames(1);
    EXPECT_NEAR(stick->direction().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(stick->direction().y, 0.7071f, 1e-3f);
    key(SDL_KEYUP, SDLK_d);
    key(SDL_KEYUP, SDLK_UP);
    frames(1);
    EXPECT_EQ(stick->direction(), Vec2(0, 0));
    EXPECT_EQ(a_->clicks + b_->clicks, 0) << "the buttons took no part";
}

TEST_F(WindowInputTest, LosingFocusOrMinimisingPausesAndComingBackResumes) {
    auto probe = engine::GameObject::create("Probe")->addComponent<PauseProbe>();
    std::vector<bool> events;
    // The handler writes to events by reference. Since events is declared first, it is destroyed
    // after sub.
    auto sub = engine::rx::pauseEvents().subscribe([&](bool p) { events.push_back(p); });

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frames(1);
    EXPECT_EQ(events, (std::vector<bool>{true}));
    EXPECT_EQ(probe->seen, (std::vector<bool>{true}));
    // Minimised while already in the background: still one pause.
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    frames(1);
    EXPECT_EQ(events, (std::vector<bool>{true}));
    // Losing focus and being minimised are two separate grounds for the pause. Restoring lifts
    // only the second, so no resume may be sent until focus returns as well.
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    frames(1);
    EXPECT_EQ(events, (std::vector<bool>{true})) << "focus is still elsewhere";
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    frames(1);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
    // Going to the background and coming back must not be taken for a request to close.
    EXPECT_FALSE(engine::App::quitRequested());
}

TEST_F(WindowInputTest, ClosingTheWindowPausesOnceAndEndsTheRun) {
    std::vector<bool> events;
    auto sub = engine::rx::pauseEvents().subscribe([&](bool p) { events.push_back(p); });
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    frames(3);  // the run ends after the first of them
    EXPECT_TRUE(engine::App::quitRequested());
    // The pause must come exactly once, even though more frames are asked for after the close.
    EXPECT_EQ(events, (std::vector<bool>{true}));
    EXPECT_EQ(engine::App::exitCode(), 0);
}

// The focus loss has already sent the pause, so the close that follows must end the run without
// sending a second one.
TEST_F(WindowInputTest, ClosingAWindowInTheBackgroundDoesNotPauseTwice) {
    std::vector<bool> events;
    auto sub = engine::rx::pauseEvents().subscribe([&](bool p) { events.push_back(p); });
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frames(1);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    frames(1);
    EXPECT_TRUE(engine::App::quitRequested());
    EXPECT_EQ(events, (std::vector<bool>{true}));
}

TEST_F(WindowInputTest, AResizedWindowLaysItsCanvasesOutAgainAndStillHitsWhereItDraws) {
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 600, 700);
    // The window system may apply the new size some time after the call, so the test waits until
    // the engine reports it. The extra frame after that gives the canvases a layout at the new
    // size.
    ASSERT_TRUE(runUntil([] { return engine::Screen::size() == engine::IVec2(600, 700); }, 300));
    frames(1);
    EXPECT_EQ(engine::UiSystem::screenSize(), engine::Vec2(600, 700));
    // The scaler keeps the reference width: the buttons moved and shrank with the window.
    auto shot = capture("resized");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 600);
    EXPECT_EQ(shot->height(), 700);
    // Computed afresh after the resize, as the button's place on the screen has changed. The drawn
    // pixel and the click are then both tested at this one point.
    const Vec2 mid = at(*b_, 0.5f, 0.5f);
    EXPECT_TRUE(rendertest::near(shot->pixel(static_cast<int>(mid.x), static_cast<int>(mid.y)),
                                 {0.2f, 0.3f, 0.9f, 1}));
    pushClick(mid);
    frames(2);
    EXPECT_EQ(b_->clicks, 1);
}

TEST_F(WindowInputTest, TypingIntoAFocusedFieldEditsItAndEnterEndsTheEdit) {
    auto go = engine::ui::createObject("Field", canvas_->transform().ref());
    auto rt = go->getComponent<engine::RectTransform>();
    rt->setSizeDelta({400, 80});
    rt->setAnchoredPosition({0, 300});
    go->addComponent<engine::Image>()->color = {1, 1, 1, 1};
    auto field = go->addComponent<engine::InputField>();
    // Makes the field drop the "x" typed below, so "4", "x", "2" leaves "42".
    field->digitsOnly = true;
    auto label = engine::ui::createObject("Text", go->transform().ref());
    label->getComponent<engine::RectTransform>()->stretchToParent();
    field->textComponent = label->addComponent<engine::Text>();
    std::vector<std::string> ended;
    field->onEndEdit().subscribe([&](const std::string& t) { ended.push_back(t); }).release();
    frames(1);

    const auto r = rt->rect();
    // A real click gives the field its focus; the typed text further down depends on it. The
    // rect's own x and y are added because its local origin need not be a corner.
    pushClick(*rt->localToScreen({r.x + r.width / 2, r.y + r.height / 2}));
    frames(3);
    ASSERT_TRUE(field->focused());
    EXPECT_TRUE(engine::Input::textInputFocused()) << "hot-keys stand aside";
    // Sends text as SDL does after keyboard translation, separately from key events. The event
    // holds a fixed-size array, so SDL_strlcpy cuts longer text to fit and always ends it with a
    // zero.
    auto typed = [](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        SDL_PushEvent(&e);
    };
    typed("4");
    typed("x");  // not a digit
    typed("2");
    frames(3);
    EXPECT_EQ(field->text(), "42");
    // Typing alone must not report the end of the edit; that waits for Enter.
    EXPECT_TRUE(ended.empty());
    // Enter goes in as a key press and release, not as text, with both scancode and symbol set.
    for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        e.key.keysym.sym = SDLK_RETURN;
        SDL_PushEvent(&e);
    }
    frames(3);
    // The whole vector is compared, so a second report from the key release or from losing focus
    // would fail here.
    EXPECT_EQ(ended, std::vector<std::string>{"42"});
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(engine::Input::textInputFocused());
}

}  // namespace
