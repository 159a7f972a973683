/*
 * Bakes small navigation meshes from box and sphere colliders and queries them with
 * samplePosition, checking which points hit, at what distance, and which colliders count as
 * sources. The mesh is reached through static NavMesh calls rather than an object, so the tests
 * share it and rely on the fixture's world reset to begin without one. Each test lays out its
 * fields, bakes, and then samples.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "NavFixture.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

TEST_F(NavFixture, SamplePositionHitsAndMisses) {
    EXPECT_FALSE(NavMesh::samplePosition({0, 0, 10}, 5));  // nothing baked yet
    field(0, 20, 16, 40);
    ASSERT_TRUE(bake());
    EXPECT_GT(NavMesh::stats().polygons, 0);

    // Non-finite input has to come back as a plain miss, whether it sits in the position or in the
    // distance.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vec3 p;
        float d;
        uint32_t mask;
        bool hit;
        float distance;  // when hit, within 0.15
    };
    // The field spans x = -8..8; the mesh keeps the agent radius (0.4) from its edges.
    const Case cases[] = {
        {"just above the surface", {0, 0.5f, 10}, 1, NavMesh::AllAreas, true, 0.5f},
        {"above, out of the vertical reach", {0, 3, 10}, 1, NavMesh::AllAreas, false, 0},
        {"walkable mask 3 as the game asks", {0, 0.5f, 10}, 1, 3, true, 0.5f},
        {"a mask without area 0 never hits", {0, 0.5f, 10}, 1, ~1u, false, 0},
        {"only the jump area", {0, 0.5f, 10}, 1, 1u << NavMesh::JumpArea, false, 0},
        {"in the box but beyond the 3D distance", {8.4f, 0.8f, 10}, 1, NavMesh::AllAreas, false, 0},
        {"the same point with room to reach", {8.4f, 0.8f, 10}, 1.5f, NavMesh::AllAreas, true, 1.15f},
        {"beside the field, far", {12, 0, 10}, 2, NavMesh::AllAreas, false, 0},
        {"not finite position", {nan, 0, 10}, 5, NavMesh::AllAreas, false, 0},
        {"infinite position", {0, inf, 10}, 5, NavMesh::AllAreas, false, 0},
        {"not finite distance", {0, 0.5f, 10}, nan, NavMesh::AllAreas, false, 0},
        {"negative distance", {0, 0.5f, 10}, -1, NavMesh::AllAreas, false, 0},
    };
    // The pair at x = 8.4 shows that reach is measured in 3D. The mesh edge is at 8 - 0.4 = 7.6,
    // so the point is 0.8 off sideways and 0.8 up, about 1.13 away: a reach of 1 misses, 1.5 hits.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto hit = NavMesh::samplePosition(k.p, k.d, k.mask);
        ASSERT_EQ(hit.has_value(), k.hit);
        // A miss carries no result, so the checks below apply to hits alone.
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, k.distance, 0.15f);
        // The reported distance must match the returned point closely; the wider 0.15 covers only
        // how far the baked surface may differ from the ideal box.
        EXPECT_NEAR(hit->distance, glm::length(hit->position - k.p), 1e-4f);
        EXPECT_NEAR(hit->position.y, 0.0f, 0.15f);
        EXPECT_LE(hit->distance, k.d);
    }
}

TEST_F(NavFixture, OnlyEnabledSolidNavSourcesOnActiveObjectsAreBaked) {
    // Five boxes side by side along x; only the first is a proper source.
    struct Case {
        const char* name;
        // Runs on the finished box before the bake, so each case differs from a proper source in
        // one property.
        std::function<void(Ref<BoxCollider>)> spoil;
        bool baked;
    };
    const Case cases[] = {
        {"proper source", [](Ref<BoxCollider>) {}, true},
        {"not flagged", [](Ref<BoxCollider> c) { c->navSource = false; }, false},
        {"trigger", [](Ref<BoxCollider> c) { c->isTrigger = true; }, false},
        {"disabled", [](Ref<BoxCollider> c) { c->setEnabled(false); }, false},
        {"inactive object", [](Ref<BoxCollider> c) { c->gameObject().setActive(false); }, false},
    };
    // Boxes 10 wide at a spacing of 20 leave gaps of 10. Box 2 spans x = 35..45 and its neighbours
    // end at 25 and start at 55, so a sample with reach 1 can't hit the wrong box.
    for (size_t i = 0; i < std::size(cases); ++i)
        cases[i].spoil(field(20.0f * static_cast<float>(i), 0, 10, 10));
    // Outside the root: never a source.
    auto outside = GameObject::create("Elsewhere");
    // The same height as a field, top at y = 0, and flagged as a source, so being outside the
    // stage is all that can keep it out.
    outside->transform().setPosition({0, -0.5f, 40});
    outside->addComponent<BoxCollider>(kVec3Zero, Vec3(10, 1, 10))->navSource = true;
    ASSERT_TRUE(bake());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(NavMesh::samplePosition({20.0f * static_cast<float>(i), 0.2f, 0}, 1).has_value(),
                  cases[i].baked);
    }
    EXPECT_FALSE(NavMesh::samplePosition({0, 0.2f, 40}, 1));
}

TEST_F(NavFixture, NewBakeReplacesTheOldAndTheMeshEndsWithItsScene) {
    auto a = field(0, 0, 10, 10);
    ASSERT_TRUE(bake());
    const uint64_t first = NavMesh::version();
    // The box stays in the scene and loses only its flag, so the surface at the origin can vanish
    // only through the second bake.
    a->navSource = false;
    field(0, 30, 10, 10);
    ASSERT_TRUE(bake());
    EXPECT_NE(NavMesh::version(), first);
    EXPECT_FALSE(NavMesh::samplePosition({0, 0.2f, 0}, 1));
    EXPECT_TRUE(NavMesh::samplePosition({0, 0.2f, 30}, 1));

    // Nothing to bake: false, and the old mesh is gone as well.
    auto empty = GameObject::create("Empty");
    EXPECT_FALSE(NavMesh::bake(empty));
    EXPECT_FALSE(NavMesh::hasMesh());
    // Bakes the stage again so that the reset below has a mesh to remove; without it the last
    // checks would pass trivially.
    ASSERT_TRUE(bake());

    WorldImpl::get().reset();  // every scene ends
    EXPECT_FALSE(NavMesh::hasMesh());
    EXPECT_FALSE(NavMesh::samplePosition({0, 0.2f, 30}, 1));
}

TEST_F(NavFixture, RotatedAndRaisedSourcesAndRoundOnes) {
    // A platform yawed 90 degrees: 4 wide along z, 20 long along x; a raised box; a sphere that
    // bakes as its bounding box.
    auto plank = field(0, 0, 4, 20, 0);
    // The yaw swaps the extents. Less the agent radius, the mesh covers x = -9.6..9.6 and z =
    // -1.6..1.6, so x = 8 is on it while z = 8 is 6.4 away.
    plank->transform().setEulerAngles({0, 90, 0});
    field(0, 40, 10, 10, 2.0f);
    auto ball = GameObject::create("Ball", stage);
    ball->transform().setPosition({0, 0, 80});
    ball->addComponent<SphereCollider>(kVec3Zero, 3.0f)->navSource = true;
    ASSERT_TRUE(bake());
    EXPECT_TRUE(NavMesh::samplePosition({8, 0.2f, 0}, 0.5f));
    EXPECT_FALSE(NavMesh::samplePosition({0, 0.2f, 8}, 0.5f));
    const auto high = NavMesh::samplePosition({0, 2.5f, 40}, 1);
    ASSERT_TRUE(high);
    EXPECT_NEAR(high->position.y, 2.0f, 0.15f);
    // The sphere's box reaches y = 0 + 3 = 3, which is 0.5 below this query and within its reach
    // of 1.
    const auto top = NavMesh::samplePosition({0, 3.5f, 80}, 1);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->position.y, 3.0f, 0.15f);
}
