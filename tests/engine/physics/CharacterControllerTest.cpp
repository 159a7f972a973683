#include <functional>

#include "PhysicsFixture.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;

namespace {

// A runner: feet at the object's position, capsule 2 high, radius 0.5.
Ref<CharacterController> runner(Vec3 feet) {
    auto go = PhysicsFixture::object("Runner", feet);
    return go->addComponent<CharacterController>(0.5f, 2.0f, Vec3(0, 1, 0));
}

// A solid box given by its floor-plan centre, size and yaw, standing on y = 0 unless lifted.
Ref<BoxCollider> wall(Vec3 center, Vec3 size, float yaw = 0) {
    auto b = PhysicsFixture::solidBox("Wall", center, size);
    b->transform().setEulerAngles({0, yaw, 0});
    return b;
}

}  // namespace

TEST_F(PhysicsFixture, ControllerSweepsStopsAndSlides) {
    struct Case {
        const char* name;
        std::function<void()> obstacles;
        Vec3 move;
        Vec3 end;
        bool sides;
    };
    const Case cases[] = {
        {"free move", [] {}, {2, 0, 3}, {2, 0, 3}, false},
        {"head-on into a wall stops one radius short",
         [] {
             wall({0, 1, 5}, {10, 2, 1});
         },
         {0, 0, 10},
         {0, 0, 4},
         true},
        {"diagonal into a wall slides along it",
         [] {
             wall({0, 1, 5}, {20, 2, 1});
         },
         {6, 0, 6},
         {6, 0, 4},
         true},
        // The near face is the line x + z = 5 - 0.5 sqrt(2); the circle meets it at z = 3.586, then
        // the rest of the move runs along it.
        {"yawed wall turns the slide",
         [] {
             wall({0, 1, 5}, {20, 2, 1}, 45);
         },
         {0, 0, 10},
         {-3.207f, 0, 6.793f},
         true},
        {"a round post deflects",
         [] {
             object("Post", {0, 1, 3})->addComponent<SphereCollider>(kVec3Zero, 1.0f);
         },
         {0, 0, 1.4f},
         {0, 0, 1.4f},
         false},
        {"a round post stops one radius plus its own short",
         [] {
             object("Post", {0, 1, 3})->addComponent<CapsuleCollider>(kVec3Zero, 1.0f, 4.0f);
         },
         {0, 0, 5},
         {0, 0, 1.5f},
         true},
        {"into a corner stops at both walls",
         [] {
             wall({0, 1, 5}, {20, 2, 1});
             wall({3, 1, 0}, {1, 2, 20});
         },
         {8, 0, 8},
         {2, 0, 4},
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        WorldImpl::get().reset();
        k.obstacles();
        auto c = runner(kVec3Zero);
        const CollisionFlags f = c->move(k.move);
        const Vec3 p = c->transform().position();
        EXPECT_NEAR(p.x, k.end.x, 0.01f);
        EXPECT_NEAR(p.z, k.end.z, 0.01f);
        EXPECT_FLOAT_EQ(p.y, k.end.y);
        EXPECT_EQ(f == CollisionFlags::Sides, k.sides);
        EXPECT_EQ(c->collisionFlags(), f);
    }
}

TEST_F(PhysicsFixture, OnlyObstaclesOverlappingTheCapsuleHeightByMoreThanTheSkinBlock) {
    // The runner's capsule spans y = 0..2. Each case puts one box across its path, given by the
    // box's bottom and top.
    struct Case {
        const char* name;
        float bottom, top;
        bool blocks;
    };
    const Case cases[] = {
        {"floor under the feet", -1.0f, 0.0f, false},
        {"floor a hair into the feet (within the skin)", -1.0f, 0.009f, false},
        {"kerb above the skin", -1.0f, 0.05f, true},
        {"wall", 0.0f, 3.0f, true},
        {"ceiling at head height", 2.0f, 3.0f, false},
        {"beam lower than the head", 1.9f, 3.0f, true},
        {"low box wholly inside the range", 0.5f, 1.0f, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        WorldImpl::get().reset();
        // The box covers the whole path ahead (z = 1..21), so a blocking one stops the runner at once.
        const float h = k.top - k.bottom;
        wall({0, k.bottom + h / 2, 11}, {20, h, 20});
        auto c = runner(kVec3Zero);
        const CollisionFlags f = c->move({0, 0, 3});
        EXPECT_NEAR(c->transform().position().z, k.blocks ? 0.5f : 3.0f, 0.01f);
        EXPECT_EQ(f == CollisionFlags::Sides, k.blocks);
    }
}

TEST_F(PhysicsFixture, WhatIsNoObstacleAndWhatADisabledControllerDoes) {
    struct Case {
        const char* name;
        std::function<void(const Ref<CharacterController>& self)> setup;
    };
    const Case cases[] = {
        {"trigger",
         [](const Ref<CharacterController>&) {
             wall({0, 1, 3}, {4, 2, 1})->isTrigger = true;
         }},
        {"disabled collider",
         [](const Ref<CharacterController>&) {
             wall({0, 1, 3}, {4, 2, 1})->setEnabled(false);
         }},
        {"inactive object",
         [](const Ref<CharacterController>&) {
             wall({0, 1, 3}, {4, 2, 1})->gameObject().setActive(false);
         }},
        {"mesh collider (navigation only)",
         [](const Ref<CharacterController>&) {
             object("Ramp", {0, 1, 3})->addComponent<MeshCollider>(MeshBuilder::box({4, 2, 1}));
         }},
        {"another controller",
         [](const Ref<CharacterController>&) {
             runner({0, 0, 3});
         }},
        {"a solid collider of its own",
         [](const Ref<CharacterController>& self) {
             object("Shield", {0, 1, 0.8f}, self->gameObject().ref())
                 ->addComponent<BoxCollider>(kVec3Zero, Vec3(2, 2, 1));
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        WorldImpl::get().reset();
        auto c = runner(kVec3Zero);
        k.setup(c);
        EXPECT_EQ(c->move({0, 0, 5}), CollisionFlags::None);
        EXPECT_NEAR(c->transform().position().z, 5.0f, 1e-4f);
    }

    // A disabled controller ignores move() and blocks nothing; direct writes still apply.
    WorldImpl::get().reset();
    auto off = runner(kVec3Zero);
    off->setEnabled(false);
    EXPECT_EQ(off->move({0, 2, 5}), CollisionFlags::None);
    EXPECT_EQ(off->transform().position(), kVec3Zero);
    off->transform().setPosition({0, 0, 2});
    EXPECT_EQ(off->transform().position(), Vec3(0, 0, 2));
}

TEST_F(PhysicsFixture, VerticalPartIsAppliedDirectlyAndTheSweepUsesTheNewHeight) {
    auto c = runner(kVec3Zero);
    wall({0, 0.5f, 3}, {10, 1, 1});  // y = 0..1, 2.5 ahead
    // Rising 1.2 first lifts the feet above the box top: nothing blocks the horizontal part.
    EXPECT_EQ(c->move({0, 1.2f, 5}), CollisionFlags::None);
    EXPECT_NEAR(c->transform().position().y, 1.2f, 1e-6f);
    EXPECT_NEAR(c->transform().position().z, 5.0f, 1e-4f);
    // Sinking through a floor: no vertical collision at all.
    wall({0, -0.5f, 5}, {10, 1, 10});
    EXPECT_EQ(c->move({0, -3, 0}), CollisionFlags::None);
    EXPECT_NEAR(c->transform().position().y, -1.8f, 1e-6f);
}

TEST_F(PhysicsFixture, RunnerPushingIntoAWallFarDownTheCourseStaysOutside) {
    // Positions far along +z keep about 3e-5 of precision; the contact gap outlasts that.
    auto c = runner({0, 0, 300});
    wall({0, 1, 302}, {10, 2, 1});
    for (int i = 0; i < 120; ++i) c->move({0.01f, 0, 0.2f});
    const Vec3 p = c->transform().position();
    EXPECT_LT(p.z, 301.0f);
    EXPECT_GT(p.z, 300.99f);
    EXPECT_NEAR(p.x, 1.2f, 0.01f);  // the x part slid on every frame
}
