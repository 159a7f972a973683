/*
 * Feeds pointer and key events, either from a script keyed by frame number or directly, and checks
 * the input state after each frame. Events take effect when a frame is stepped and the state then
 * holds for that frame: pressed and released last one frame, while held lasts until the release.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "support/Frames.h"

using namespace engine;

namespace {
struct InputTest : ::testing::Test {
    void SetUp() override {
        // Puts the frame counter back to its start, so that at(n) in a script means the test's nth
        // call of frame().
        Time::reset();
        Input::reset();
        Input::install();
    }
    void frame() { testsupport::stepFrame(); }
};
}  // namespace

TEST_F(InputTest, ScriptedPointerIsConstantForItsFrame) {
    InputScript s;
    s.at(2).press({10, 20});
    s.at(3).move({15, 25});
    s.at(4).release({16, 26});
    s.at(6).tap({50, 60});
    Input::setScript(s);

    frame();  // 1
    EXPECT_FALSE(Input::primary().held);
    frame();  // 2
    EXPECT_TRUE(Input::primary().pressed);
    EXPECT_TRUE(Input::primary().held);
    EXPECT_EQ(Input::primary().position, glm::vec2(10, 20));
    EXPECT_TRUE(Input::anyHeld());
    frame();  // 3
    EXPECT_FALSE(Input::primary().pressed);
    EXPECT_EQ(Input::primary().position, glm::vec2(15, 25));
    frame();  // 4
    EXPECT_TRUE(Input::primary().released);
    EXPECT_FALSE(Input::primary().held);
    EXPECT_FALSE(Input::anyHeld());
    frame();  // 5
    EXPECT_FALSE(Input::primary().released);
    frame();  // 6: a tap inside one frame is both a press and a release
    EXPECT_TRUE(Input::primary().pressed);
    EXPECT_TRUE(Input::primary().released);
    EXPECT_FALSE(Input::primary().held);
    EXPECT_EQ(Input::primary().position, glm::vec2(50, 60));
}

TEST_F(InputTest, SecondTouchDoesNotTakeOverThePrimary) {
    Input::feed({InputEvent::Kind::PointerDown, 1, {1, 1}, 0});
    Input::feed({InputEvent::Kind::PointerDown, 2, {9, 9}, 0});
    Input::feed({InputEvent::Kind::PointerMove, 2, {8, 8}, 0});
    frame();
    EXPECT_EQ(Input::primary().position, glm::vec2(1, 1));
    // Lifting the first finger does not promote the second: the primary reads as released and not
    // held, although a finger is still down.
    Input::feed({InputEvent::Kind::PointerUp, 1, {1, 1}, 0});
    frame();
    EXPECT_TRUE(Input::primary().released);
    EXPECT_FALSE(Input::primary().held);
    EXPECT_TRUE(Input::anyHeld());                                // the second finger is still down
    Input::feed({InputEvent::Kind::PointerDown, -4, {3, 3}, 0});  // a right mouse button is never primary
    Input::feed({InputEvent::Kind::PointerUp, 2, {8, 8}, 0});
    frame();
    EXPECT_FALSE(Input::primary().held);
    // Touch 2 is up by now; the button with id -4 is what keeps this true.
    EXPECT_TRUE(Input::anyHeld());
}

TEST_F(InputTest, KeysInEventOrder) {
    InputScript s;
    // key() presses and releases within the frame, while keyDown() leaves the key down until the
    // keyUp() in frame 3. That is why '1' counts as down in frame 1 but is not held in frame 2,
    // and ':' still is.
    s.at(1).key('2').key('1').keyDown(':');
    s.at(3).keyUp(':');
    Input::setScript(s);
    frame();
    // The list keeps the order of the events, not that of the key codes.
    EXPECT_EQ(Input::keysDownThisFrame(), (std::vector<Key>{'2', '1', ':'}));
    EXPECT_TRUE(Input::keyDown('1'));
    EXPECT_TRUE(Input::keyHeld(':'));
    frame();
    EXPECT_TRUE(Input::keysDownThisFrame().empty());
    EXPECT_FALSE(Input::keyHeld('1'));
    EXPECT_TRUE(Input::keyHeld(':'));
    frame();
    EXPECT_FALSE(Input::keyHeld(':'));
}
