#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/PathFollower.h"
#include "support/Frames.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

class PathFollowerTest : public TestApp {};

TEST_F(PathFollowerTest, RunsAtItsSpeedFromItsOffsetAndStandsStillWhenDisabled) {
    auto go = GameObject::create("Follower");
    auto f = go->addComponent<tw::PathFollower>();
    f->path = tw::Path({{0, 0, 0}, {0, 0, 10}});
    f->speed = 3.0f;
    f->offset = 2.0f;
    frames(60);  // it starts and takes its first step in the first frame
    EXPECT_NEAR(f->distance, 3.0f, 1e-3f);
    EXPECT_NEAR(go->transform().position().z, 5.0f, 1e-3f);

    f->setEnabled(false);
    go->transform().setPosition({1, 2, 3});
    frames(30);
    EXPECT_NEAR(f->distance, 3.0f, 1e-3f);
    EXPECT_NEAR(go->transform().position().x, 1.0f, 1e-6f);

    // Past the end the end rule holds: Stop clamps, Reverse comes back.
    f->setEnabled(true);
    frames(120);
    EXPECT_NEAR(go->transform().position().z, 10.0f, 1e-3f);
    f->end = tw::PathEnd::Reverse;
    f->distance = 10.0f;
    f->place();
    EXPECT_NEAR(go->transform().position().z, 8.0f, 1e-3f);
}

}  // namespace
