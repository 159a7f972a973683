/*
 * Moves an object frame by frame and checks which positions its trail keeps: a new point needs
 * enough distance from the last one, and old points expire by scaled time. Points are recorded
 * while a frame runs, but clear() and deactivation empty the list at once.
 */
#include <gtest/gtest.h>

#include "FxFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldImpl.h"
#include "engine/fx/TrailRenderer.h"
#include "support/Frames.h"

using namespace engine;

using TrailFixture = FxFixture;

TEST_F(TrailFixture, RecordsPassedPositionsAndDropsThoseOlderThanItsTime) {
    auto go = GameObject::create("Block");
    auto trail = go->addComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.09f;
    // Moves 0.05 m a frame: a point every second frame.
    for (int i = 0; i < 20; ++i) {
        // The steps i = 0, 2, ... 18 leave points, 10 in all, the last at z = 0.9. The 0.09 limit
        // lies below the 0.10 m of two steps, so rounding cannot lose a point. The 20 frames take
        // 0.33 s, too short for any to expire.
        go->transform().setPosition({0, 0, 0.05f * static_cast<float>(i)});
        uitest::frame();
    }
    ASSERT_EQ(trail->points().size(), 10u);
    EXPECT_NEAR(trail->points().back().position.z, 0.9f, 1e-5f);
    EXPECT_LT(trail->points().front().time, trail->points().back().time);

    // Standing still, not emitting: the points age out after 0.5 s.
    trail->emitting = false;
    uitest::frames(10);
    EXPECT_FALSE(trail->points().empty());
    // The newest point dates from the 19th moving frame, so it is 11 steps old after the first
    // wait and 31 steps, about 0.52 s, after this one.
    uitest::frames(20);
    EXPECT_TRUE(trail->points().empty());

    trail->emitting = true;
    uitest::frame();
    EXPECT_EQ(trail->points().size(), 1u);
    trail->clear();
    EXPECT_TRUE(trail->points().empty());
    EXPECT_FLOAT_EQ(trail->widthAt(0.5f), 0.5f);
}

TEST_F(TrailFixture, FrozenAtTimeScaleZeroAndClearedOnDeactivation) {
    auto go = GameObject::create("Runner");
    auto trail = go->addComponent<TrailRenderer>();
    trail->time = 0.2f;
    uitest::frame();
    ASSERT_EQ(trail->points().size(), 1u);
    Time::setTimeScale(0);
    // 60 frames would be a full second at normal scale, five times the trail's 0.2 s.
    uitest::frames(60);
    EXPECT_EQ(trail->points().size(), 1u);  // no scaled time passes
    Time::setTimeScale(1);
    go->setActive(false);
    EXPECT_TRUE(trail->points().empty());
    go->transform().setPosition({50, 0, 0});
    go->setActive(true);
    uitest::frame();
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_EQ(trail->points().front().position, Vec3(50, 0, 0));  // no streak from the old place
}
