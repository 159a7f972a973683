#include <gtest/gtest.h>

#include "engine/anim/AnimatorStateMachine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr double kDt = 1.0 / 60;

std::shared_ptr<AnimationClip> scaleClip(float from, float to) {
    auto c = std::make_shared<AnimationClip>();
    c->curve("", AnimProperty::ScaleX, {{0, from}, {1, to}});
    return c;
}

std::shared_ptr<AnimatorController> runnerController() {
    auto c = std::make_shared<AnimatorController>("Runner");
    c->addFloat("PanicSpeed", 1.0f).addBool("IsRun");
    auto& base = c->addLayer("Base Layer");
    base.addState("Idle", scaleClip(1, 1), 1.0, true);
    base.addState("Run", scaleClip(0, 2), 0.5, true, 1.0f, "PanicSpeed");
    base.addState("Jump", scaleClip(0, 1), 0.5, false);
    base.entry = "Idle";
    auto& upper = c->addLayer("Upper", 0.0f);
    upper.addState("Wave", scaleClip(5, 5), 1.0, true);
    return c;
}

// One Animation phase.
void frame(AnimatorStateMachine& m) {
    m.apply();
    m.advance(kDt);
}

float rest(const PoseKey&) {
    return 1.0f;
}

}  // namespace

TEST(AnimatorStateMachine, HashesAndEntryState) {
    EXPECT_EQ(AnimatorStateMachine::stringToHash(""), 2166136261u);
    EXPECT_EQ(AnimatorStateMachine::stringToHash("a"), 0xE40C292Cu);
    AnimatorStateMachine m;
    m.setController(runnerController());
    const auto s = m.currentState(0);
    EXPECT_EQ(s.name, "Idle");
    EXPECT_EQ(s.hash, AnimatorStateMachine::stringToHash("Idle"));
    EXPECT_EQ(s.fullPathHash, AnimatorStateMachine::stringToHash("Base Layer.Idle"));
    EXPECT_TRUE(s.loop);
    EXPECT_EQ(m.layerIndex("Upper"), 1);
    EXPECT_EQ(m.layerIndex("Nope"), -1);
    EXPECT_EQ(m.currentState(7).name, "");
}

TEST(AnimatorStateMachine, RequestsApplyInThePhaseAndLastOneWins) {
    AnimatorStateMachine m;
    m.setController(runnerController());
    m.play("Jump");
    EXPECT_EQ(m.currentState(0).name, "Idle");  // until the animation phase
    m.play("Run");
    frame(m);
    EXPECT_EQ(m.currentState(0).name, "Run");
    EXPECT_DOUBLE_EQ(m.currentState(0).normalizedTime, 0.0);  // starts moving next frame
    frame(m);
    EXPECT_NEAR(m.currentState(0).normalizedTime, kDt / 0.5, 1e-12);

    // play(name) keeps the current state running; play(name, layer, t) restarts it.
    m.play("Run");
    frame(m);
    EXPECT_NEAR(m.currentState(0).normalizedTime, 2 * kDt / 0.5, 1e-12);
    m.play("Run", 0, 0.25);
    frame(m);
    EXPECT_DOUBLE_EQ(m.currentState(0).normalizedTime, 0.25);

    log::setEnabled(false);
    m.play("Missing");  // warns, changes nothing
    frame(m);
    EXPECT_EQ(m.currentState(0).name, "Run");
}

TEST(AnimatorStateMachine, NormalisedTimeRules) {
    AnimatorStateMachine m;
    m.setController(runnerController());
    m.play("Jump", 0, 0.0);  // 0.5 s, not looping
    frame(m);                // frame k: becomes current
    for (int i = 0; i < 29; ++i) frame(m);
    EXPECT_LT(m.currentState(0).normalizedTime, 1.0);
    frame(m);  // frame k+30
    EXPECT_NEAR(m.currentState(0).normalizedTime, 1.0, 1e-9);
    for (int i = 0; i < 10; ++i) frame(m);
    EXPECT_DOUBLE_EQ(m.currentState(0).normalizedTime, 1.0);  // holds at 1

    // Looping states are not wrapped, and the speed parameter multiplies the rate.
    m.setFloat("PanicSpeed", 2.0f);
    m.play("Run", 0, 0.0);
    frame(m);
    for (int i = 0; i < 45; ++i) frame(m);  // 0.75 s at twice the speed of a 0.5-s state
    EXPECT_NEAR(m.currentState(0).normalizedTime, 3.0, 1e-9);
    // Speed 0 scrubs: time only moves through play(name, layer, t).
    m.setSpeed(0);
    frame(m);
    EXPECT_NEAR(m.currentState(0).normalizedTime, 3.0, 1e-9);
    m.play("Run", 0, 0.5);
    frame(m);
    Pose p = m.evaluate(rest);
    ASSERT_TRUE(p.find({"", AnimProperty::ScaleX}));
    EXPECT_FLOAT_EQ(*p.find({"", AnimProperty::ScaleX}), 1.0f);  // halfway through 0..2
}

TEST(AnimatorStateMachine, CrossFadeSwitchesLogicallyAndBlendsThePose) {
    AnimatorStateMachine m;
    m.setController(runnerController());
    m.play("Jump", 0, 1.0);  // holds scale 1
    frame(m);
    m.crossFade("Run", 0.5);
    frame(m);
    EXPECT_EQ(m.currentState(0).name, "Run");
    auto scale = [&] { return *m.evaluate(rest).find({"", AnimProperty::ScaleX}); };
    EXPECT_FLOAT_EQ(scale(), 1.0f);  // the fade has not moved yet: all Jump
    m.setSpeed(1);
    for (int i = 0; i < 15; ++i) frame(m);  // 0.25 s: half the fade, Run at nt 0.5 (value 1)
    EXPECT_NEAR(scale(), 1.0f, 1e-5);
    for (int i = 0; i < 21; ++i) frame(m);  // fade over; Run at nt 1.2 -> second pass at 0.2
    EXPECT_NEAR(m.currentState(0).normalizedTime, 1.2, 1e-9);
    EXPECT_NEAR(scale(), 0.4f, 1e-5);
}

TEST(AnimatorStateMachine, LayerWeightsOverlayOnlyTheirKeys) {
    AnimatorStateMachine m;
    m.setController(runnerController());
    auto scale = [&] { return *m.evaluate(rest).find({"", AnimProperty::ScaleX}); };
    EXPECT_FLOAT_EQ(scale(), 1.0f);  // upper layer at weight 0
    m.setLayerWeight(1, 0.5f);
    EXPECT_FLOAT_EQ(scale(), 3.0f);  // halfway from 1 to 5
    m.setLayerWeight(1, 1.0f);
    EXPECT_FLOAT_EQ(scale(), 5.0f);
    m.setLayerWeight(0, 0.0f);  // the base layer is always full weight
    EXPECT_FLOAT_EQ(m.layerWeight(0), 1.0f);
}
