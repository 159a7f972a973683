/*
 * Checks how rotation, scale and parenting shape boxes, spheres and capsules, using the probe's
 * trigger enter event as the answer to whether two shapes overlap. The lambdas at the top don't
 * build anything themselves; they return builders that each case runs after the world reset. One
 * frame is then stepped and the enter events are counted.
 */
#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/World.h"

using namespace engine;

// Each case builds one static solid and one moving trigger probe; the pair overlaps or not.
TEST_F(PhysicsFixture, WorldShapesFollowRotationAndScale) {
    using Build = std::function<void()>;
    // The inner lambda captures by copy because it runs long after these parameters are gone.
    auto probe = [](Vec3 at, float r = 0.1f) { return [=] { movingTrigger("Probe", at, r); }; };
    auto boxAt = [](Vec3 pos, Vec3 euler, Vec3 size, Vec3 scale = kVec3One) {
        return [=] {
            auto b = solidBox("Shape", pos, size);
            b->transform().setEulerAngles(euler);
            b->transform().setLocalScale(scale);
        };
    };
    // Sets the same two flags as movingTrigger, making the box the moving side of the pair.
    auto probeBox = [](Vec3 at, float yaw, Vec3 size) {
        return [=] {
            auto p = solidBox("Probe", at, size);
            p->transform().setEulerAngles({0, yaw, 0});
            p->isTrigger = true;
            p->kinematic = true;
        };
    };
    // The scale sits on the parent alone. With {3, 1, 1} the box of size 2 spans x = -3..3 but
    // still z = -1..1, so a probe at z = 1.3 with radius 0.1 stays 0.2 clear.
    auto scaledParentBox = [](Vec3 parentScale) {
        return [=] {
            auto parent = object("Parent", kVec3Zero);
            parent->transform().setLocalScale(parentScale);
            object("Shape", kVec3Zero, parent)->addComponent<BoxCollider>(kVec3Zero, Vec3(2, 2, 2));
        };
    };
    // The height includes both caps: 4 with radius 0.5 spans y = -2..2, and a probe at 2.05
    // reaches down to 1.95.
    auto capsuleAt = [](Vec3 euler, Vec3 scale, float radius, float height) {
        return [=] {
            auto go = object("Shape", kVec3Zero);
            go->transform().setEulerAngles(euler);
            go->transform().setLocalScale(scale);
            go->addComponent<CapsuleCollider>(kVec3Zero, radius, height);
        };
    };
    struct Case {
        const char* name;
        Build shape, probe;
        bool overlaps;
    };
    // A box of size 2 yawed by 45 degrees reaches sqrt(2) = 1.414 along x. The probe at 1.3 starts
    // at 1.2, so it meets the yawed box but not the plain one, which ends at 1. Against another
    // box of size 2 the limit is 1 + 1.414 = 2.414, hence the cases at 2.3 and 2.5.
    const Case cases[] = {
        {"box corner reaches out when yawed", boxAt(kVec3Zero, {0, 45, 0}, {2, 2, 2}), probe({1.3f, 0, 0}),
         true},
        {"same point misses the unrotated box", boxAt(kVec3Zero, kVec3Zero, {2, 2, 2}), probe({1.3f, 0, 0}),
         false},
        {"box centre offset turns with the object",
         [] {
             // A yaw of 90 degrees carries the offset from +z to +x, so the box ends up centred on
             // (3, 0, 0).
             auto go = object("Shape", kVec3Zero);
             go->transform().setEulerAngles({0, 90, 0});
             go->addComponent<BoxCollider>(Vec3(0, 0, 3), kVec3One);
         },
         probe({3, 0, 0}), true},
        {"rolled box stands along y", boxAt(kVec3Zero, {0, 0, 90}, {4, 1, 1}), probe({0, 1.8f, 0}), true},
        {"rolled box no longer along x", boxAt(kVec3Zero, {0, 0, 90}, {4, 1, 1}), probe({1.8f, 0, 0}), false},
        {"parent scale stretches the box per axis", scaledParentBox({3, 1, 1}), probe({2.8f, 0, 0}), true},
        {"parent scale leaves other axes", scaledParentBox({3, 1, 1}), probe({0, 0, 1.3f}), false},
        {"sphere radius takes the largest scale",
         [] {
             // The y scale of 3 gives a radius of 1.5 in every direction, so the probe touches
             // along z although z itself is unscaled.
             auto go = object("Shape", kVec3Zero);
             go->transform().setLocalScale({1, 3, 1});
             go->addComponent<SphereCollider>(kVec3Zero, 0.5f);
         },
         probe({0, 0, 1.55f}), true},
        {"capsule reaches its end caps", capsuleAt(kVec3Zero, kVec3One, 0.5f, 4), probe({0, 2.05f, 0}), true},
        {"capsule is thin at its side", capsuleAt(kVec3Zero, kVec3One, 0.5f, 4), probe({0.65f, 1.5f, 0}),
         false},
        {"capsule tipped over lies along x", capsuleAt({0, 0, 90}, kVec3One, 0.5f, 4), probe({1.9f, 0, 0}),
         true},
        {"capsule tipped over is low", capsuleAt({0, 0, 90}, kVec3One, 0.5f, 4), probe({0, 1.9f, 0}), false},
        {"capsule height scales with y only", capsuleAt(kVec3Zero, {1, 2, 1}, 0.5f, 2), probe({0, 1.9f, 0}),
         true},
        {"capsule radius ignores y scale", capsuleAt(kVec3Zero, {1, 2, 1}, 0.5f, 2), probe({0.7f, 0, 0}),
         false},
        {"faces touching count", boxAt(kVec3Zero, kVec3Zero, kVec3One), probeBox({1, 0, 0}, 0, kVec3One),
         true},
        {"yawed box meets box across the diagonal", boxAt(kVec3Zero, kVec3Zero, {2, 2, 2}),
         probeBox({2.3f, 0, 0}, 45, {2, 2, 2}), true},
        {"yawed box just apart across the diagonal", boxAt(kVec3Zero, kVec3Zero, {2, 2, 2}),
         probeBox({2.5f, 0, 0}, 45, {2, 2, 2}), false},
        {"capsule slanting past a box edge", boxAt(kVec3Zero, kVec3Zero, {2, 2, 2}),
         [] {
             // Its axis passes (1.35, 1.35) at closest: 0.35 * sqrt(2) = 0.49 from the edge.
             auto go = object("Probe", {1.35f, 1.35f, 0});
             // The roll sets the axis at right angles to the line from the box edge at (1, 1) to
             // the capsule's centre, which makes the centre its closest point.
             go->transform().setEulerAngles({0, 0, 45});
             auto c = go->addComponent<CapsuleCollider>(kVec3Zero, 0.5f, 6);
             c->isTrigger = true;
             c->kinematic = true;
         },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Shapes of an earlier case would sit around the origin as well and give false overlaps.
        WorldImpl::get().reset();
        k.shape();
        k.probe();
        int enters = 0;
        // The builders return nothing, so the probe is found by name. Subscribing has to come
        // before the step that raises the enter event.
        for (auto& c : World::findAll<Collider>())
            if (c->gameObject().name() == "Probe")
                c->onTriggerEnter().subscribe([&](const Contact&) { ++enters; }).addTo(subs);
        testsupport::stepFrame();
        EXPECT_EQ(enters, k.overlaps ? 1 : 0);
        // The handler refers to this iteration's counter, so it must be gone before the counter
        // is. Clearing, unlike disposing, leaves the container usable for the next case.
        subs.clear();
    }
}
