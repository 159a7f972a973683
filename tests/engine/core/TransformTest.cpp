/*
 * Fixes the rotation conventions of the math helpers and the behaviour of transforms built on
 * them. The first tests work on plain vectors and quaternions; the others create objects and check
 * poses, parenting and activation. Results are compared within a small tolerance, because
 * rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "support/TestApp.h"

using namespace engine;

namespace {
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
class TransformTest : public TestApp {};
}  // namespace

TEST(MathAxes, PositiveAnglesTurnTheDocumentedWays) {
    struct Case {
        Vec3 euler;
        Vec3 input;
        Vec3 expected;
    };
    // Each case rotates one axis vector. The combined ones fix the order roll, pitch, yaw: with
    // {90, 0, 90}, +x is rolled to +y and then pitched to +z, while pitch before roll would leave
    // it at +y.
    const Case cases[] = {
        {{0, 90, 0}, kVec3Forward, kVec3Right},   // yaw: +z toward +x
        {{90, 0, 0}, kVec3Forward, {0, -1, 0}},   // pitch: +z toward -y
        {{0, 0, 90}, kVec3Right, kVec3Up},        // roll: +x toward +y
        {{90, 90, 0}, kVec3Forward, {0, -1, 0}},  // pitch first, then yaw (Ry*Rx)
        {{0, 90, 90}, kVec3Right, kVec3Up},       // roll first, then yaw
        {{90, 0, 90}, kVec3Right, {0, 0, 1}},     // roll +x->+y, then pitch +y->+z
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        expectNear(fromEuler(c.euler) * c.input, c.expected);
    }
}

TEST(MathAxes, EulerDecompositionRoundTripsAndNormalises) {
    const Vec3 cases[] = {{10, 20, 30}, {-30, 200, 5}, {80, -170, -60}, {0, 359, 0}, {45, 0, 0}};
    for (Vec3 e : cases) {
        // The angles may come back in another form, so the loop checks just the range 0 to below
        // 360, and the rotations are compared instead of the numbers.
        const Vec3 back = toEuler(fromEuler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // same rotation
        EXPECT_LT(angleBetween(fromEuler(back), fromEuler(e)), 1e-2f);
    }
    // -30 comes back as 330; the other two angles are already in range.
    expectNear(toEuler(fromEuler({-30, 200, 5})), {330, 200, 5}, 1e-3f);
}

TEST(MathAxes, LookRotationPointsPlusZAlongForward) {
    const Quat q = lookRotation({1, 0, 1});
    expectNear(q * kVec3Forward, glm::normalize(Vec3(1, 0, 1)));
    // The forward vector lies in the horizontal plane, so up stays unchanged.
    expectNear(q * kVec3Up, kVec3Up);
    expectNear(lookRotation({0, 5, 0}) * kVec3Forward, kVec3Up);  // parallel to up: still valid
}

// Written angles are kept as they are, which a quaternion alone could not do: it cannot tell 370
// from 10.
TEST_F(TransformTest, EulerReadBackReturnsTheWrittenAnglesUntilTheRotationChanges) {
    auto go = GameObject::create("a");
    Transform& t = go->transform();
    t.setEulerAngles({0, 370, 0});
    expectNear(t.eulerAngles(), {0, 370, 0});  // as written, not normalised
    t.setLocalEulerAngles({-10, 0, 0});
    expectNear(t.localEulerAngles(), {-10, 0, 0});
    expectNear(t.eulerAngles(), {-10, 0, 0});  // a root: local is world
    // The turn makes the stored angles invalid, so they are derived from the rotation again: the
    // pitch of -10 reads as 350.
    t.rotate({0, 90, 0}, Space::World);
    expectNear(t.eulerAngles(), {350, 90, 0});  // decomposed after another change
}

TEST_F(TransformTest, ParentingKeepsOrResetsTheWorldPose) {
    auto parent = GameObject::create("p");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
    auto child = GameObject::create("c");
    child->transform().setPosition({10, 0, 2});
    // With true the world pose is kept and the local one derived. The offset from the parent is
    // (0, 0, 2); undoing the yaw of 90 gives (-2, 0, 0), and dividing by the scale 2 gives (-1, 0,
    // 0).
    child->transform().setParent(&parent->transform(), true);
    expectNear(child->transform().position(), {10, 0, 2});
    expectNear(child->transform().localPosition(), {-1, 0, 0});
    expectNear(child->transform().lossyScale(), {1, 1, 1});
    // Scale, rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (12, 0,
    // 0).
    expectNear(parent->transform().transformPoint({0, 0, 1}), {12, 0, 0});
    expectNear(parent->transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
    expectNear(child->transform().forward(), kVec3Forward);

    auto other = GameObject::create("o");
    other->transform().setLocalPosition({1, 2, 3});
    // With false the local values are kept, so the object moves in the world along with its new
    // parent.
    other->transform().setParent(&parent->transform(), false);
    expectNear(other->transform().localPosition(), {1, 2, 3});
    // Second child, after the one attached above; moving it to the front makes it child 0.
    EXPECT_EQ(other->transform().siblingIndex(), 1);
    other->transform().setAsFirstSibling();
    EXPECT_EQ(parent->transform().child(0), Ref<Transform>(&other->transform()));

    // Detaching keeps the world position too.
    child->transform().detach();
    expectNear(child->transform().position(), {10, 0, 2});
    EXPECT_FALSE(child->transform().parent());
}

// Accepting this would make a loop of parents. The refused call leaves both links as they were.
TEST_F(TransformTest, ParentingIntoItsOwnSubtreeIsRefused) {
    auto a = GameObject::create("a");
    auto b = GameObject::create("b", a);
    a->transform().setParent(&b->transform());
    EXPECT_FALSE(a->transform().parent());
    EXPECT_EQ(b->transform().parent(), Ref<Transform>(&a->transform()));
}

// Moving an object under an inactive parent counts as deactivation, and detaching it as
// activation. Both hooks run inside the call, with no frame stepped.
TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesTheObject) {
    struct Count : Component {
        int enables = 0, disables = 0;
        void onEnable() override { ++enables; }
        void onDisable() override { ++disables; }
    };
    auto off = GameObject::create("off");
    off->setActive(false);
    auto go = GameObject::create("go");
    auto c = go->addComponent<Count>();
    go->transform().setParent(&off->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_EQ(c->disables, 1);
    go->transform().detach();
    // Two in all: one when the component was added, one on leaving the inactive parent.
    EXPECT_EQ(c->enables, 2);
}

TEST_F(TransformTest, LookAtFacesTheTarget) {
    auto go = GameObject::create("cam");
    go->transform().setPosition({0, 0, -5});
    // Target minus position is (5, 0, 0), so forward must be +x, which is a yaw of 90.
    go->transform().lookAt(Vec3{5, 0, -5});
    expectNear(go->transform().forward(), kVec3Right);
    expectNear(go->transform().eulerAngles(), {0, 90, 0});
}
