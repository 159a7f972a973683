/*
 * Runs Animator components in stepped frames and checks when a requested state takes over, how far
 * it advances and what it writes to the scene. The shared controller scales a child called Window
 * and fades the animated object itself, where a small component receives the alpha. A play request
 * shows up in the next stepped frame, and time starts to move in the one after. World and clock
 * are global, so the fixture resets them before every test.
 */
#include <gtest/gtest.h>

#include "engine/anim/AlphaTarget.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldImpl.h"
#include "support/Frames.h"

using namespace engine;

namespace {

// Stands in for a visible component: the animator reaches its alpha through the AlphaTarget
// interface, so the test can read back what was written.
class Fader : public Component, public AlphaTarget {
public:
    float alpha = 1.0f;
    float animatedAlpha() const override { return alpha; }
    void setAnimatedAlpha(float a) override { alpha = a; }
};

// Curve keys run over normalised time 0 to 1, and the length given to addState turns that into
// seconds. Hide at 0.25 s therefore takes 15 frames of 1/60 s.
std::shared_ptr<AnimatorController> popupController() {
    auto show = std::make_shared<AnimationClip>("Show");
    // The path picks the target below the animator: "Window" is the child of that name, and the
    // empty path is the animator's own object.
    show->curve("Window", AnimProperty::ScaleX, {{0, 0}, {1, 1}})
        .curve("", AnimProperty::Alpha, {{0, 0}, {1, 1}});
    auto hide = std::make_shared<AnimationClip>("Hide");
    hide->curve("Window", AnimProperty::ScaleX, {{0, 1}, {1, 0}})
        .curve("", AnimProperty::Alpha, {{0, 1}, {1, 0}});
    auto c = std::make_shared<AnimatorController>("Popup");
    auto& l = c->addLayer("Base Layer");
    l.addState("Show", show, 0.5, false);
    l.addState("Hide", hide, 0.25, false);
    l.entry = "Show";
    return c;
}

struct AnimatorFixture : ::testing::Test {
    void SetUp() override {
        log::setEnabled(false);
        WorldImpl::get().reset();
        Time::reset();
    }
    void TearDown() override {
        // A test may leave the scale at 0, which would freeze scaled time for whatever runs next.
        Time::setTimeScale(1);
        WorldImpl::get().reset();
    }
};

}  // namespace

TEST_F(AnimatorFixture, UnscaledPopupFinishesAtTimeScaleZero) {
    auto popup = GameObject::create("Popup");
    auto window = GameObject::create("Window", popup);
    auto fader = popup->addComponent<Fader>();
    auto scaled = GameObject::create("Other")->addComponent<Animator>(popupController());
    auto anim = popup->addComponent<Animator>(popupController());
    anim->setUpdateMode(AnimatorUpdateMode::Unscaled);

    Time::setTimeScale(0);
    testsupport::stepFrame();  // the time scale applies from this frame on
    anim->play("Hide", 0, 0.0);
    scaled->play("Hide", 0, 0.0);
    EXPECT_EQ(anim->currentState(0).name, "Show");  // until the animation phase
    testsupport::stepFrame();                       // frame k: Hide becomes current
    const auto info = anim->currentState(0);
    EXPECT_EQ(info.name, "Hide");
    EXPECT_EQ(info.fullPathHash, Animator::stringToHash("Base Layer.Hide"));
    EXPECT_DOUBLE_EQ(info.length, 0.25);
    // Hide starts at normalised time 0, where both of its curves are 1.
    EXPECT_FLOAT_EQ(window->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(fader->alpha, 1.0f);

    // 14 frames are 14/60 = 0.233 s of 0.25 s, so normalised time is about 0.93.
    testsupport::stepFrames(14);
    EXPECT_LT(anim->currentState(0).normalizedTime, 1.0);
    testsupport::stepFrame();  // k + 15 = 0.25 s of unscaled time
    EXPECT_NEAR(anim->currentState(0).normalizedTime, 1.0, 1e-9);
    EXPECT_NEAR(window->transform().localScale().x, 0.0f, 1e-5);
    EXPECT_NEAR(fader->alpha, 0.0f, 1e-5);

    // The scaled animator stood still the whole time.
    EXPECT_EQ(scaled->currentState(0).name, "Hide");
    // The request was applied although scaled time is frozen; just the advance is zero.
    EXPECT_DOUBLE_EQ(scaled->currentState(0).normalizedTime, 0.0);
}

TEST_F(AnimatorFixture, InactiveAnimatorDoesNotAdvanceAndMissingStateChangesNothing) {
    auto go = GameObject::create("Popup");
    GameObject::create("Window", go);
    auto anim = go->addComponent<Animator>(popupController());
    testsupport::stepFrames(6);  // entry state Show: 5 frames of advance after its first frame
    const double t = anim->currentState(0).normalizedTime;
    // Each advance adds (1/60) / 0.5 = 1/30 of the state.
    EXPECT_NEAR(t, 5.0 / 30, 1e-9);
    go->setActive(false);
    testsupport::stepFrames(10);
    EXPECT_DOUBLE_EQ(anim->currentState(0).normalizedTime, t);
    go->setActive(true);
    anim->play("NoSuchState");
    testsupport::stepFrame();
    EXPECT_EQ(anim->currentState(0).name, "Show");
    // The time held while inactive is picked up again, and the unknown state name did not restart
    // Show: one more frame adds 1/30.
    EXPECT_NEAR(anim->currentState(0).normalizedTime, t + 1.0 / 30, 1e-9);
}
