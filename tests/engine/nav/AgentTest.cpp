#include <cmath>
#include <cstring>

#include "NavFixture.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;

namespace {

float planar(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// Runs frames until the agent has no path left; the number of frames, or -1 past `cap`.
int runToArrival(const Ref<NavAgent>& a, int cap, float* lastSpeed = nullptr, float* topSpeed = nullptr) {
    for (int f = 1; f <= cap; ++f) {
        const float before = glm::length(a->velocity());
        testsupport::stepFrame();
        if (topSpeed) *topSpeed = std::max(*topSpeed, glm::length(a->velocity()));
        if (!a->hasPath()) {
            if (lastSpeed) *lastSpeed = before;
            return f;
        }
    }
    return -1;
}

}  // namespace

TEST_F(NavFixture, AgentReachesItsDestinationAndStopsAtTheFinalCorner) {
    field(0, 20, 16, 40);
    ASSERT_TRUE(bake());
    struct Case {
        const char* name;
        bool autoBraking;
        float stoppingDistance;
        bool slowAtTheEnd;
        // The run at 3.5 m/s plus 3.5 / (2 * 8) s for speeding up and the same for braking.
        double seconds;
    };
    const Case cases[] = {
        {"auto-braking", true, 0, true, 28 / 3.5 + 2 * 0.219},
        {"auto-braking short of the end", true, 2, true, 26 / 3.5 + 2 * 0.219},
        {"no braking", false, 0, false, 28 / 3.5 + 0.219},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto a = agent({0, 0, 2}, k.autoBraking, k.stoppingDistance);
        ASSERT_TRUE(a->isOnNavMesh());
        ASSERT_TRUE(a->setDestination({0, 0.3f, 30}));
        EXPECT_TRUE(a->hasPath());
        EXPECT_FALSE(a->pathPending());
        EXPECT_NEAR(planar(a->destination(), {0, 0, 30}), 0.0f, 1e-3f);
        EXPECT_NEAR(planar(a->steeringTarget(), a->destination()), 0.0f, 1e-3f);  // a straight run
        EXPECT_NEAR(a->remainingDistance(), 28.0f, 0.2f);

        float last = 0, top = 0;
        const int frames = runToArrival(a, 20 * 60, &last, &top);
        ASSERT_GT(frames, 0);
        EXPECT_NEAR(frames / 60.0, k.seconds, 0.1);
        EXPECT_LE(top, 3.5f + 1e-4f);
        const Vec3 p = a->transform().position();
        EXPECT_NEAR(planar(p, a->destination()), k.stoppingDistance, 1e-3f);
        EXPECT_NEAR(p.y, 0.0f, 0.15f);
        EXPECT_EQ(a->velocity(), kVec3Zero);
        EXPECT_EQ(a->remainingDistance(), 0.0f);
        EXPECT_NEAR(planar(a->steeringTarget(), p), 0.0f, 1e-5f);
        if (k.slowAtTheEnd)
            EXPECT_LT(last, 1.0f);
        else
            EXPECT_NEAR(last, 3.5f, 1e-3f);
        // Standing still afterwards.
        testsupport::stepFrames(10);
        EXPECT_NEAR(planar(a->transform().position(), p), 0.0f, 1e-6f);
        destroy(a->gameObject().ref());
        testsupport::stepFrame();
    }
}

TEST_F(NavFixture, AgentWalksAroundAnObstacleAndTurnsAtItsAngularSpeed) {
    field(0, 20, 16, 40);
    // A wall across the middle, open on the right (+x) side only.
    auto wall = GameObject::create("Wall", stage);
    wall->transform().setPosition({-2, 1, 20});
    wall->addComponent<BoxCollider>(kVec3Zero, Vec3(12, 2, 1))->navSource = true;
    ASSERT_TRUE(bake());

    auto a = agent({0, 0, 10});
    a->angularSpeed = 90;
    ASSERT_TRUE(a->setDestination({0, 0, 30}));
    EXPECT_GT(a->steeringTarget().x, 3.5f);  // the first corner is the wall's open end
    const Vec3 corner = a->steeringTarget();
    EXPECT_GT(a->remainingDistance(), 20.5f);

    // The agent faces +z; heading to the corner needs a turn, at most 90 degrees per second.
    testsupport::stepFrames(30);
    const Vec3 f = a->transform().forward();
    const float yaw = std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
    EXPECT_GT(yaw, 5.0f);
    EXPECT_LE(yaw, 45.0f + 0.5f);

    ASSERT_GT(runToArrival(a, 30 * 60), 0);
    EXPECT_NEAR(planar(a->transform().position(), {0, 0, 30}), 0.0f, 1e-3f);
    (void)corner;
}

TEST_F(NavFixture, NoPathLeadsFromOneFieldToTheNext) {
    // Two fields along +z with a 2 m gap: each is its own island.
    field(0, 20, 16, 40);
    field(0, 62, 16, 40);
    ASSERT_TRUE(bake());
    ASSERT_TRUE(NavMesh::samplePosition({0, 0.2f, 60}, 1));

    auto a = agent({0, 0, 5});
    ASSERT_TRUE(a->setDestination({0, 0, 30}));
    const Vec3 dest = a->destination();
    EXPECT_FALSE(a->setDestination({0, 0, 60}));   // on the other field
    EXPECT_FALSE(a->setDestination({30, 0, 20}));  // nowhere near the mesh
    EXPECT_TRUE(a->hasPath());                     // the old path stays
    EXPECT_EQ(a->destination(), dest);
    ASSERT_GT(runToArrival(a, 20 * 60), 0);
    EXPECT_NEAR(planar(a->transform().position(), {0, 0, 30}), 0.0f, 1e-3f);
}

TEST_F(NavFixture, WarpMoveAndWhoOwnsThePosition) {
    field(0, 20, 16, 40);
    field(0, 62, 16, 40);
    ASSERT_TRUE(bake());
    auto a = agent({0, 0.5f, 5});
    ASSERT_TRUE(a->isOnNavMesh());
    EXPECT_NEAR(a->transform().position().y, 0.0f, 0.15f);  // snapped on enable
    ASSERT_TRUE(a->setDestination({0, 0, 30}));

    // Warp to the other field: snapped there, path dropped.
    EXPECT_TRUE(a->warp({1, 1, 60}));
    EXPECT_FALSE(a->hasPath());
    EXPECT_NEAR(planar(a->transform().position(), {1, 0, 60}), 0.0f, 1e-3f);
    // A warp off the mesh changes nothing.
    EXPECT_FALSE(a->warp({40, 0, 60}));
    EXPECT_NEAR(planar(a->transform().position(), {1, 0, 60}), 0.0f, 1e-3f);

    // move() slides along the surface and stops at the mesh's edge (x = 8 minus the radius).
    a->move({20, 0, 0});
    EXPECT_GT(a->transform().position().x, 7.3f);
    EXPECT_LT(a->transform().position().x, 7.7f);
    EXPECT_NEAR(a->transform().position().z, 60.0f, 1e-3f);

    // While enabled the agent owns the position, at time scale 0 too.
    Time::setTimeScale(0);
    const Vec3 held = a->transform().position();
    a->transform().setPosition({0, 0, 70});
    testsupport::stepFrame();
    EXPECT_EQ(a->transform().position(), held);
    Time::setTimeScale(1);

    // Disabled, the transform is free; enabled again, it snaps from where it was put.
    a->setEnabled(false);
    a->transform().setPosition({0, 0.3f, 70});
    testsupport::stepFrame();
    EXPECT_EQ(a->transform().position(), Vec3(0, 0.3f, 70));
    a->setEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_NEAR(planar(a->transform().position(), {0, 0, 70}), 0.0f, 1e-3f);

    // Enabled out of reach of the mesh: off it until a warp succeeds.
    a->setEnabled(false);
    a->transform().setPosition({0, 10, 70});
    a->setEnabled(true);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->setDestination({0, 0, 70}));
    a->move({1, 0, 0});
    testsupport::stepFrame();
    EXPECT_EQ(a->transform().position(), Vec3(0, 10, 70));
    EXPECT_TRUE(a->warp({0, 0, 70}));
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->setDestination({0, 0, 75}));
}

// A caller that re-plans once it stands at its destination must re-plan after its path was
// dropped: a kept old destination held it still for good wherever that path had been left.
TEST_F(NavFixture, DroppingThePathDropsTheDestinationArrivingKeepsIt) {
    field(0, 20, 16, 40);
    ASSERT_TRUE(bake());
    struct Case {
        const char* name;
        void (*drop)(NavFixture&, NavAgent&);
    };
    const Case cases[] = {
        {"disabled and enabled again",
         [](NavFixture&, NavAgent& a) {
             a.setEnabled(false);
             a.transform().setPosition({2, 0, 8});
             a.setEnabled(true);
         }},
        {"warped",
         [](NavFixture&, NavAgent& a) {
             EXPECT_TRUE(a.warp({2, 0, 8}));
         }},
        {"path reset", [](NavFixture&, NavAgent& a) { a.resetPath(); }},
        {"a new bake",
         [](NavFixture& f, NavAgent&) {
             EXPECT_TRUE(f.bake());
             testsupport::stepFrame();
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto a = agent({0, 0, 2});
        ASSERT_TRUE(a->setDestination({0, 0, 30}));
        testsupport::stepFrames(20);
        k.drop(*this, *a);
        EXPECT_FALSE(a->hasPath());
        EXPECT_NEAR(planar(a->destination(), a->transform().position()), 0.0f, 1e-4f);
        // Off while disabled too: the free transform is where it stands.
        a->setEnabled(false);
        a->transform().setPosition({-3, 0, 12});
        EXPECT_EQ(a->destination(), Vec3(-3, 0, 12));
        a->setEnabled(true);
        ASSERT_TRUE(a->setDestination({0, 0, 30}));
        EXPECT_NEAR(planar(a->destination(), {0, 0, 30}), 0.0f, 1e-3f);
        destroy(a->gameObject().ref());
        testsupport::stepFrame();
    }
    auto a = agent({0, 0, 2});
    ASSERT_TRUE(a->setDestination({0, 0, 10}));
    ASSERT_GT(runToArrival(a, 10 * 60), 0);
    EXPECT_NEAR(planar(a->destination(), {0, 0, 10}), 0.0f, 1e-3f);
}

TEST_F(NavFixture, ANewBakeSnapsAgentsAgain) {
    field(0, 20, 16, 40);
    ASSERT_TRUE(bake());
    auto a = agent({0, 0, 5});
    ASSERT_TRUE(a->setDestination({0, 0, 30}));
    testsupport::stepFrames(10);
    ASSERT_TRUE(bake());
    testsupport::stepFrame();
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath());
    EXPECT_TRUE(a->setDestination({0, 0, 30}));
}

TEST_F(NavFixture, BakingIsDeterministic) {
    // A small course: three fields, walls and a raised machine deck.
    for (int f = 0; f < 3; ++f) {
        const float z = 60.0f * static_cast<float>(f) + 20;
        field(0, z, 16, 40);
        auto w = GameObject::create("Wall", stage);
        w->transform().setPosition({3, 1, z});
        w->transform().setEulerAngles({0, 30, 0});
        w->addComponent<BoxCollider>(kVec3Zero, Vec3(6, 2, 1))->navSource = true;
        field(-4, z + 12, 4, 6, 0.3f);
    }
    auto snapshot = [] {
        std::vector<std::vector<unsigned char>> tiles;
        const dtNavMesh* mesh = nav::NavWorld::get().query()->getAttachedNavMesh();
        for (int i = 0; i < mesh->getMaxTiles(); ++i) {
            const dtMeshTile* t = mesh->getTile(i);
            if (!t || !t->header) continue;
            tiles.emplace_back(t->data, t->data + t->dataSize);
        }
        return tiles;
    };
    ASSERT_TRUE(bake());
    const auto first = snapshot();
    const NavMesh::Stats stats = NavMesh::stats();
    ASSERT_TRUE(bake());
    EXPECT_EQ(NavMesh::stats().polygons, stats.polygons);
    EXPECT_EQ(NavMesh::stats().tiles, stats.tiles);
    EXPECT_TRUE(snapshot() == first);
}

TEST_F(NavFixture, AMeshRampLeadsUpOntoADeck) {
    // Floor (top 0) up to z = 20, a wedge rising 1.5 over z = 20..26, a deck (top 1.5) beyond.
    struct Case {
        const char* name;
        bool ramp;
        float mirror;  // x scale of the ramp: -1 mirrors its triangles
    };
    const Case cases[] = {{"ramp", true, 1}, {"mirrored ramp", true, -1}, {"no ramp", false, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        WorldImpl::get().reset();
        stage = GameObject::create("Stage");
        field(0, 10, 8, 20);
        field(0, 31, 8, 10, 1.5f);
        if (k.ramp) {
            auto ramp = GameObject::create("Ramp", stage);
            ramp->transform().setPosition({0, 0.75f, 23});
            ramp->transform().setLocalScale({k.mirror, 1, 1});
            ramp->addComponent<MeshCollider>(MeshBuilder::wedge({4, 1.5f, 6}));
        }
        ASSERT_TRUE(bake());
        const auto onRamp = NavMesh::samplePosition({0, 1, 24}, 0.5f);
        ASSERT_EQ(onRamp.has_value(), k.ramp);
        auto a = agent({0, 0, 5});
        ASSERT_EQ(a->setDestination({0, 1.5f, 31}), k.ramp);
        if (!k.ramp) continue;
        ASSERT_GT(runToArrival(a, 30 * 60), 0);
        EXPECT_NEAR(a->transform().position().y, 1.5f, 0.15f);
        EXPECT_NEAR(planar(a->transform().position(), {0, 0, 31}), 0.0f, 1e-3f);
    }
}
