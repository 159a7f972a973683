/*
 * Checks the tweens that move, rotate, scale and bounce a Transform, and what happens to them when
 * their object is inactive or destroyed. Halfway values are compared with a small tolerance, while
 * end values are often compared exactly, because a finished tween has to land on the given target.
 * Most use linear easing, so a position follows directly from the frames stepped at 60 per second.
 * Rotation is checked through the forward vector or the stored Euler angles, depending on whether
 * the direction or the number of turns matters.
 */
#include <cmath>

#include "TweenTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/task/Task.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tw.h"

using namespace engine;

namespace {
void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
// Heading of the forward axis around y, between -180 and 180 degrees. Whole turns are lost: 270
// reads as -90 and 360 as 0.
float yawOf(const Quat& q) {
    const Vec3 f = q * kVec3Forward;
    return glm::degrees(std::atan2(f.x, f.z));
}

// Adds object creation to the tween fixture; frame() is just a shorter way to step.
class TransformTweenTest : public TweenTest {
protected:
    void frame(int n = 1) { step(n); }
    Ref<GameObject> make(const char* name = "obj") { return GameObject::create(name); }
};

Task<void> awaitTween(tw::Tween t, bool& resumed) {
    co_await t;
    resumed = true;
}
}  // namespace

TEST_F(TransformTweenTest, MoveEndsExactlyAndAxisFormsLeaveOtherAxesAlone) {
    auto go = make();
    Transform& tr = go->transform();
    const int64_t k = Time::frame();
    tw::move(tr, {10, 2, -4}, 0.5).ease(tw::Ease::Linear);
    frame(15);
    expectNear(tr.position(), {5, 1, -2});
    while (Time::frame() < k + 30) frame();
    EXPECT_EQ(tr.position(), Vec3(10, 2, -4));

    tw::moveY(tr, 0, 1.0).ease(tw::Ease::Linear);
    frame(30);
    tr.setPosition({3, tr.position().y, 7});  // someone else owns x and z
    frame(30);
    // The y tween wrote only y in each frame, so the x and z set half way through survive to the
    // end.
    EXPECT_EQ(tr.position(), Vec3(3, 0, 7));
}

TEST_F(TransformTweenTest, LocalMoveAndScale) {
    auto parent = make("parent");
    parent->transform().setPosition({100, 0, 0});
    auto child = GameObject::create("child", parent);
    Transform& tr = child->transform();
    tw::localMove(tr, {0, 0, 4}, 0.5);
    tw::scale(tr, 2.0f, 0.5);
    tw::scaleY(parent->transform(), 3, 0.5);
    frame(30);
    EXPECT_EQ(tr.localPosition(), Vec3(0, 0, 4));
    // The child's local y is 0, so stretching the parent along y does not shift it; only the
    // parent's offset of 100 is added.
    expectNear(tr.position(), {100, 0, 4});
    EXPECT_EQ(tr.localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(parent->transform().localScale(), Vec3(1, 3, 1));
}

TEST_F(TransformTweenTest, RotateModes) {
    auto a = make("shortest"), b = make("whole"), c = make("add");
    tw::rotate(a->transform(), {0, 270, 0}, 1.0).ease(tw::Ease::Linear);  // the short way is -90
    tw::localRotate(b->transform(), {350, 0, 0}, 1.0, tw::RotateMode::WholeAngle).ease(tw::Ease::Linear);
    tw::rotate(c->transform(), {0, 720, 0}, 1.0, tw::RotateMode::Add).ease(tw::Ease::Linear);
    frame(15);
    // 15 of 60 frames are a quarter of 720 degrees, so the object has turned 180 and faces
    // backwards.
    expectNear(c->transform().rotation() * kVec3Forward, {0, 0, -1}, 1e-3f);  // a quarter of two turns
    frame(15);
    // Halfway along the short way of -90. The long way would read 135 here.
    EXPECT_NEAR(yawOf(a->transform().rotation()), -45, 1e-2);
    EXPECT_NEAR(b->transform().localEulerAngles().x, 175, 1e-3);  // read back, the long way
    EXPECT_NEAR(yawOf(c->transform().rotation()), 0, 1e-2);
    frame(30);
    const Quat want = fromEuler(0, 270, 0);
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // counts.
    EXPECT_NEAR(std::fabs(glm::dot(a->transform().rotation(), want)), 1.0f, 1e-6f);
    EXPECT_EQ(b->transform().localEulerAngles(), Vec3(350, 0, 0));
    EXPECT_NEAR(angleBetween(c->transform().rotation(), kQuatIdentity), 0, 0.05f);
}

TEST_F(TransformTweenTest, IncrementalSpinAndSpeedBasedRotation) {
    auto spin = make("spin"), turn = make("turn");
    // Half a turn per second, each repetition adding to the last.
    tw::localRotate(spin->transform(), {0, 180, 0}, 1.0, tw::RotateMode::Add)
        .ease(tw::Ease::Linear)
        .loops(-1, tw::LoopType::Incremental);
    bool done = false;
    // With speedBased the number is a speed and not a duration: 90 degrees at 45 per second take 2
    // s, or 120 frames.
    tw::rotate(turn->transform(), {0, 90, 0}, 45.0).speedBased().onComplete([&] { done = true; });  // 2 s
    frame(119);
    EXPECT_FALSE(done);
    frame();
    EXPECT_TRUE(done);
    EXPECT_NEAR(yawOf(turn->transform().rotation()), 90, 1e-3);
    frame(30);
    // 119 + 1 + 30 frames are 2.5 s, and 2.5 * 180 = 450 degrees, which reads as a heading of 90.
    EXPECT_NEAR(yawOf(spin->transform().localRotation()), 90, 1e-2);  // 450 degrees
}

TEST_F(TransformTweenTest, JumpArcs) {
    auto go = make();
    Transform& tr = go->transform();
    tw::jump(tr, {4, 0, 0}, 2, 1, 1.0).ease(tw::Ease::Linear);
    frame(30);
    expectNear(tr.position(), {2, 2, 0});  // top of the arc at half way: power * 4 * 0.5 * 0.5
    frame(15);
    // At three quarters the height is 2 * 4 * 0.75 * 0.25 = 1.5, while x moves evenly to 3.
    expectNear(tr.position(), {3, 1.5f, 0});
    frame(15);
    EXPECT_EQ(tr.position(), Vec3(4, 0, 0));

    // Two jumps: tops at a quarter and three quarters, ground in the middle; relative local end.
    auto parent = make("p");
    parent->transform().setPosition({0, 10, 0});
    auto child = GameObject::create("c", parent);
    tw::localJump(child->transform(), {0, 0, 8}, 1, 2, 1.0).relative().ease(tw::Ease::Linear);
    frame(15);
    // A quarter of the time is the middle of the first of two jumps, so the height is the full 1
    // and z is a quarter of 8.
    expectNear(child->transform().localPosition(), {0, 1, 2});
    frame(15);
    expectNear(child->transform().localPosition(), {0, 0, 4});
    frame(30);
    EXPECT_EQ(child->transform().localPosition(), Vec3(0, 0, 8));
    expectNear(child->transform().position(), {0, 10, 8});
}

TEST_F(TransformTweenTest, DestroyedTargetKillsSilentlyAndResumesAwaiters) {
    auto go = make();
    bool completed = false, resumed = false, seqDone = false;
    // onComplete and the awaiting task are watched separately because a kill resumes the awaiter
    // but must not report completion.
    auto t = tw::move(go->transform(), {10, 0, 0}, 1.0).onComplete([&] { completed = true; });
    task::start(awaitTween(t, resumed));
    float other = 0;
    // Its first child dies with the object. The second does not touch the object and shows that
    // the timeline keeps playing.
    auto seq = tw::sequence()
                   .append(tw::moveX(go->transform(), 5, 0.5))
                   .append(tw::to([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5))
                   .onComplete([&] { seqDone = true; })
                   .play();
    frame(10);
    destroy(go);
    EXPECT_TRUE(t.isActive());  // alive until the end-of-frame pass
    frame();
    EXPECT_FALSE(t.isActive());
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(completed);
    frame(60);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(seqDone);  // the sequence goes on without the dead object's tween
    EXPECT_EQ(other, 1);
}

TEST_F(TransformTweenTest, InactiveTargetKeepsRunningAndKillAllStopsItsTweens) {
    auto go = make();
    Transform& tr = go->transform();
    go->setActive(false);
    tw::move(tr, {1, 0, 0}, 0.5);
    frame(30);
    EXPECT_EQ(tr.position(), Vec3(1, 0, 0));

    auto other = make("other");
    auto a = tw::move(tr, {5, 0, 0}, 1.0);
    auto b = tw::scale(tr, 3.0f, 1.0);
    auto c = tw::move(other->transform(), {5, 0, 0}, 1.0);
    // Three tweens were made on this transform, but the first has finished, so only the two
    // running ones are counted. The other object's tween is left alone.
    EXPECT_EQ(tw::killAll(tr), 2);
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(b.isActive());
    EXPECT_TRUE(c.isActive());
}

TEST_F(TransformTweenTest, ShortestLandsOnTheGivenEulerForAWholeAngleFollowUp) {
    auto go = make();
    Transform& tr = go->transform();
    tw::rotate(tr, {-10, 0, 0}, 0.5);
    frame(30);
    // The angles come back as given, not as the equal 350, and the next tween starts from them.
    EXPECT_EQ(tr.eulerAngles(), Vec3(-10, 0, 0));
    // One full roll from there, not 350 + 360 degrees.
    tw::rotate(tr, {-360, 0, 0}, 1.0, tw::RotateMode::WholeAngle).ease(tw::Ease::Linear);
    frame(30);
    // From -10 to -360 is a turn of -350, so half way is -10 - 175 = -185.
    EXPECT_NEAR(tr.eulerAngles().x, -185, 1e-3);
    frame(30);
    EXPECT_EQ(tr.eulerAngles(), Vec3(-360, 0, 0));
}
