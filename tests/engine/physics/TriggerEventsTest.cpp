/*
 * Checks the trigger events raised by physics steps: which collider pairs raise them, in what
 * order, and what becomes of them when colliders are moved, disabled or destroyed between steps or
 * inside handlers. A test places colliders so that they overlap, subscribes to them through
 * record, runs frames and compares take() with the entries logged since the last take. In an entry
 * such as "enter A/B" the first name is the collider that was told and the second the one it met,
 * so a pair with both sides recorded logs two entries. Subscriptions made by the tests are held in
 * subs.
 */
#include <functional>

#include "PhysicsFixture.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using Log = std::vector<std::string>;

TEST_F(PhysicsFixture, EventsGoExitsThenEntersThenStaysEachSortedByIdPairLowerFirst) {
    // Created in name order, so ids rise A < B < C < D. The sweep meets the pairs at x = 0 before
    // those at x = 5, so only sorting puts (A, D) first.
    auto a = movingTrigger("A", {5, 0, 0});
    auto b = solidBox("B", {0, 0, 0});
    auto c = movingTrigger("C", {0, 0, 0});
    auto d = solidBox("D", {5, 0, 0});
    record(*a);
    record(*b);
    record(*c);
    record(*d);
    // The expected order below rests on ids rising with creation, so that is checked before any
    // event is read.
    ASSERT_LT(a->id(), b->id());
    ASSERT_LT(c->id(), d->id());

    testsupport::stepFrame();
    EXPECT_EQ(take(), (Log{"enter A/D", "enter D/A", "enter B/C", "enter C/B"}));
    testsupport::stepFrame();
    // A pair gives one enter in its first step and stays from the next step on, never both in one
    // step.
    EXPECT_EQ(take(), (Log{"stay A/D", "stay D/A", "stay B/C", "stay C/B"}));

    // (B, C) ends while (A, C) and (C, D) begin: grouping wins over the key order.
    c->transform().setPosition({5, 0, 0});
    testsupport::stepFrame();
    // By key alone (A, C) would come before (B, C). Instead the exits of all pairs come first,
    // then the enters, then the stay of (A, D), although that pair sorts ahead of (C, D).
    EXPECT_EQ(take(), (Log{"exit B/C", "exit C/B", "enter A/C", "enter C/A", "enter C/D", "enter D/C",
                           "stay A/D", "stay D/A"}));
}

TEST_F(PhysicsFixture, DroppingAColliderGivesNoExitAndComingBackGivesANewEnter) {
    struct Case {
        const char* name;
        // A null restore marks a case whose drop already switches the collider back on.
        std::function<void(Ref<GameObject> trigger, Ref<GameObject> box)> drop, restore;
    };
    const Case cases[] = {
        {"collider disabled", [](auto t, auto) { t->template getComponent<Collider>()->setEnabled(false); },
         [](auto t, auto) { t->template getComponent<Collider>()->setEnabled(true); }},
        {"own object deactivated", [](auto t, auto) { t->setActive(false); },
         [](auto t, auto) { t->setActive(true); }},
        {"other side's parent deactivated", [](auto, auto b) { b->parent()->setActive(false); },
         [](auto, auto b) { b->parent()->setActive(true); }},
        {"off and on again between two steps",
         [](auto t, auto) {
             // No step runs between the two calls, yet the pair still counts as new: the next step
             // gives an enter, not a stay.
             t->template getComponent<Collider>()->setEnabled(false);
             t->template getComponent<Collider>()->setEnabled(true);
         },
         nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto trigger = movingTrigger("T", {0, 0, 0});
        auto holder = object("Holder", {0, 0, 0});
        // The box hangs under Holder so that one case can deactivate it through its parent,
        // leaving the box's own object and collider untouched.
        auto box = object("B", {0, 0, 0}, holder)->addComponent<BoxCollider>();
        record(*trigger);
        record(*box);
        // The first step enters and the second stays, so the pair is well established before it is
        // dropped.
        testsupport::stepFrames(2);
        EXPECT_EQ(take(), (Log{"enter T/B", "enter B/T", "stay T/B", "stay B/T"}));

        k.drop(trigger->gameObject().ref(), box->gameObject().ref());
        if (!k.restore) {
            testsupport::stepFrame();
            EXPECT_EQ(take(), (Log{"enter T/B", "enter B/T"}));
        } else {
            // Three steps go by without an entry: the drop is silent for both sides, also for the
            // one that was left alone.
            testsupport::stepFrames(3);
            EXPECT_EQ(take(), Log{});
            k.restore(trigger->gameObject().ref(), box->gameObject().ref());
            testsupport::stepFrame();
            EXPECT_EQ(take(), (Log{"enter T/B", "enter B/T"}));
        }
        // The handlers go first because destroyed objects still take part in the next frame and
        // would log stays into the next case. The frame after it clears the objects away before
        // the same names are built again at the same place.
        subs.clear();
        destroy(trigger->gameObject().ref());
        destroy(holder);
        testsupport::stepFrame();
    }
}

TEST_F(PhysicsFixture, DestroyedObjectLeavesWithoutExit) {
    auto trigger = movingTrigger("T", {0, 0, 0});
    auto box = solidBox("B", {0, 0, 0});
    // Only the surviving side is recorded, so the log shows what B hears about T's end.
    record(*box);
    testsupport::stepFrame();
    EXPECT_EQ(take(), (Log{"enter B/T"}));
    destroy(trigger->gameObject().ref());  // alive until the end of the next frame: one more stay
    testsupport::stepFrame();
    EXPECT_EQ(take(), (Log{"stay B/T"}));
    // The pair just stops. A handler that counts overlaps by enters and exits gets no exit for a
    // destroyed partner.
    testsupport::stepFrames(2);
    EXPECT_FALSE(trigger);
    EXPECT_EQ(take(), Log{});
}

TEST_F(PhysicsFixture, HandlersChangingCollidersDuringDispatch) {
    auto a = movingTrigger("A", {0, 0, 0});
    auto b = solidBox("B", {0, 0, 0});
    auto c = solidBox("C", {0, 0, 0});
    record(*a);
    record(*b);
    record(*c);
    // The handlers below stay subscribed for the whole test; these flags choose which of them acts
    // in each phase.
    bool disableC = true, disableA = false, enableC = false, toggleC = false;
    a->onTriggerEnter()
        .subscribe([&](const Contact& ct) {
            // (A, B) sorts before (A, C), so C is changed while its own enter is still waiting in
            // the same step.
            if (ct.other == b && disableC) c->setEnabled(false);
            if (ct.other == b && toggleC) {
                c->setEnabled(false);
                c->setEnabled(true);
            }
        })
        .addTo(subs);
    b->onTriggerStay()
        .subscribe([&](const Contact&) {
            if (enableC) c->setEnabled(true);
        })
        .addTo(subs);
    a->onTriggerStay()
        .subscribe([&](const Contact& ct) {
            if (ct.other == b && disableA) a->setEnabled(false);
        })
        .addTo(subs);

    // A's handler for (A, B) disables C: the pending (A, C) enter is skipped on both sides.
    testsupport::stepFrame();
    EXPECT_EQ(take(), (Log{"enter A/B", "enter B/A"}));
    // C enabled inside a stay handler is first seen at the next step.
    disableC = false;
    enableC = true;
    testsupport::stepFrame();
    EXPECT_EQ(take(), (Log{"stay A/B", "stay B/A"}));
    enableC = false;
    testsupport::stepFrame();
    EXPECT_EQ(take(), (Log{"enter A/C", "enter C/A", "stay A/B", "stay B/A"}));
    // A disabling itself in its half of (A, B): B's half and A's later events are skipped.
    disableA = true;
    testsupport::stepFrame();
    EXPECT_EQ(take(), (Log{"stay A/B"}));
    // With A off, only the solids B and C overlap, and they raise nothing without a trigger.
    testsupport::stepFrame();
    EXPECT_EQ(take(), Log{});
    // C off and on again inside a handler: its events of this step are void, and it enters
    // afresh at the next step.
    disableA = false;
    toggleC = true;
    // Both of A's pairs start afresh here, so (A, B) enters again although it stayed before A was
    // disabled.
    a->setEnabled(true);
    testsupport::stepFrame();
    EXPECT_EQ(take(), (Log{"enter A/B", "enter B/A"}));
    toggleC = false;
    testsupport::stepFrame();
    EXPECT_EQ(take(), (Log{"enter A/C", "enter C/A", "stay A/B", "stay B/A"}));
}

TEST_F(PhysicsFixture, ASubscriptionIsFirstServedInTheNextFrame) {
    // A starts out of reach so that B and C are already past their enter when A arrives.
    auto a = movingTrigger("A", {10, 0, 0});
    auto b = solidBox("B", {0, 0, 0});
    movingTrigger("C", {0, 0, 0});
    int stays = 0;
    // A also enters C in the step it arrives. Without the test for B that would add a second
    // subscription and double the count below to 4.
    a->onTriggerEnter()
        .subscribe([&](const Contact& ct) {
            // (B, C) stays later in this very step; this subscription must not see it.
            if (ct.other == b) b->onTriggerStay().subscribe([&](const Contact&) { ++stays; }).addTo(subs);
        })
        .addTo(subs);
    testsupport::stepFrames(2);
    a->transform().setPosition({0, 0, 0});
    testsupport::stepFrame();  // enters (A, B), (A, C), then stays (B, C)
    EXPECT_EQ(stays, 0);
    testsupport::stepFrame();  // B stays with A and with C
    EXPECT_EQ(stays, 2);
}

TEST_F(PhysicsFixture, StepsFollowScaledTimeAtSixtyPerSecondAtMostFourPerFrame) {
    struct Case {
        const char* name;
        double timeScale, dt;
        int frames;
        uint64_t steps;
    };
    // Expected steps are frames times dt * scale * 60, at most 4 per frame. A 0.1 s frame is worth
    // 6 steps but runs 4, so 10 frames give 40. At 1/90 s a frame is worth two thirds of a step,
    // and the remainder carries over: 90 frames give 60. The time cut off by the cap is not made
    // up in the next case.
    const Case cases[] = {
        {"one second at scale 1", 1, 1.0 / 60, 60, 60}, {"one second at scale 0.5", 0.5, 1.0 / 60, 60, 30},
        {"frozen at scale 0", 0, 1.0 / 60, 60, 0},      {"long frames capped at four steps", 1, 0.1, 10, 40},
        {"odd frames add up", 1, 1.0 / 90, 90, 60},
    };
    auto trigger = movingTrigger("T", {0, 0, 0});
    solidBox("B", {0, 0, 0});
    int stays = 0;
    trigger->onTriggerStay().subscribe([&](const Contact&) { ++stays; }).addTo(subs);
    // Uses up the enter, so that from here each step brings exactly one stay.
    testsupport::stepFrame();  // enter
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Time::setTimeScale(k.timeScale);
        stays = 0;
        // The count runs on across cases, so only the difference is compared.
        const uint64_t before = Physics::stepCount();
        for (int i = 0; i < k.frames; ++i) testsupport::stepFrame(k.dt);
        EXPECT_EQ(Physics::stepCount() - before, k.steps);
        // Stays follow steps, not frames: the 10 long frames bring 40 of them.
        EXPECT_EQ(stays, static_cast<int>(k.steps));
    }
}

TEST_F(PhysicsFixture, PairsNeedATriggerAndAMovingCollider) {
    struct Side {
        enum Kind { StaticSolid, StaticTrigger, KinematicSolid, KinematicTrigger, Controller, Mesh } kind;
    };
    struct Case {
        const char* name;
        Side::Kind a, b;
        bool events;
    };
    using K = Side::Kind;
    // A pair needs a trigger on at least one side and a kinematic collider or a controller on at
    // least one side; one collider may be both. Two controllers move but neither is a trigger, and
    // a mesh gives no events even against a kinematic trigger.
    const Case cases[] = {
        {"static trigger, static solid", K::StaticTrigger, K::StaticSolid, false},
        {"static trigger, static trigger", K::StaticTrigger, K::StaticTrigger, false},
        {"kinematic solid, static solid", K::KinematicSolid, K::StaticSolid, false},
        {"kinematic solid, static trigger", K::KinematicSolid, K::StaticTrigger, true},
        {"kinematic trigger, static solid", K::KinematicTrigger, K::StaticSolid, true},
        {"kinematic trigger, kinematic trigger", K::KinematicTrigger, K::KinematicTrigger, true},
        {"controller, static trigger", K::Controller, K::StaticTrigger, true},
        {"controller, static solid", K::Controller, K::StaticSolid, false},
        {"controller, controller", K::Controller, K::Controller, false},
        {"kinematic trigger, mesh", K::KinematicTrigger, K::Mesh, false},
    };
    // Everything is built at the origin, so the shapes overlap in each case and only the kinds
    // decide the outcome.
    auto make = [](K kind, const char* name) -> Ref<Collider> {
        auto go = object(name, {0, 0, 0});
        if (kind == K::Controller) return go->addComponent<CharacterController>(0.5f, 2.0f);
        if (kind == K::Mesh) return go->addComponent<MeshCollider>(MeshBuilder::box());
        auto c = go->addComponent<BoxCollider>();
        c->isTrigger = kind == K::StaticTrigger || kind == K::KinematicTrigger;
        c->kinematic = kind == K::KinematicSolid || kind == K::KinematicTrigger;
        return c;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto a = make(k.a, "A");
        auto b = make(k.b, "B");
        record(*a);
        record(*b);
        testsupport::stepFrame();
        EXPECT_EQ(take(), k.events ? (Log{"enter A/B", "enter B/A"}) : Log{});
        subs.clear();
        destroy(a->gameObject().ref());
        destroy(b->gameObject().ref());
        testsupport::stepFrame();
    }
}

TEST_F(PhysicsFixture, ControllerNeverMeetsItsOwnSubtreeButMeetsOtherRunnersSkins) {
    auto runner = object("Runner", {0, 0, 0});
    runner->setTag("Character");
    auto controller = runner->addComponent<CharacterController>(0.5f, 2.0f, Vec3(0, 1, 0));
    // The skin sits inside the runner's own controller, and its radius of 0.6 also reaches the
    // rival 0.8 away.
    auto skin = object("Skin", {0, 1, 0}, runner)->addComponent<SphereCollider>(kVec3Zero, 0.6f);
    skin->isTrigger = true;
    skin->kinematic = true;
    // A second collider on the skin's own object: colliders of one object never pair.
    auto skinBox = skin->gameObject().addComponent<BoxCollider>();
    auto rival = object("Rival", {0.8f, 0, 0});
    rival->setTag("Character");
    rival->addComponent<CharacterController>(0.5f, 2.0f, Vec3(0, 1, 0));

    std::vector<std::string> skinMet;
    skin->onTriggerEnter()
        .subscribe([&](const Contact& c) { skinMet.push_back(c.otherObject()->name() + ":" + c.otherTag()); })
        .addTo(subs);
    testsupport::stepFrame();
    // Exactly one entry: neither the controller on the skin's parent nor the box on its own object
    // was met.
    EXPECT_EQ(skinMet, (Log{"Rival:Character"}));
    (void)controller;
    (void)skinBox;
}
