#include <gtest/gtest.h>

#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldImpl.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "support/Frames.h"

using namespace engine;

namespace {

struct CameraRigFixture : ::testing::Test {
    Ref<CameraBrain> brain;

    void SetUp() override {
        log::setEnabled(false);
        WorldImpl::get().reset();
        Time::reset();
        auto cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        brain = cam->addComponent<CameraBrain>();
    }
    void TearDown() override {
        Time::setTimeScale(1);
        WorldImpl::get().reset();
        log::setEnabled(true);
    }

    Ref<VirtualCamera> vcam(const char* name, int priority, Vec3 position = Vec3(0)) {
        auto go = GameObject::create(name);
        go->transform().setPosition(position);
        auto v = go->addComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }
    Vec3 cameraPosition() { return brain->transform().position(); }
};

}  // namespace

TEST_F(CameraRigFixture, EachAxisCovers99PercentOfTheGapInItsDampingTime) {
    auto target = GameObject::create("Runner");
    auto v = vcam("Follow", 10);
    v->follow = target->transform().ref();
    v->followOffset = {0, 2, -5};
    v->damping = {1.0f, 0.0f, 0.5f};
    uitest::frame();  // the first step puts the camera on its target
    EXPECT_EQ(v->transform().position(), Vec3(0, 2, -5));
    EXPECT_EQ(cameraPosition(), Vec3(0, 2, -5));

    target->transform().setPosition({10, 10, 10});
    uitest::frames(30);
    Vec3 p = v->transform().position();
    EXPECT_NEAR(p.x, 10 - 10 * 0.1, 1e-3);  // half the damping time: 90% covered
    EXPECT_FLOAT_EQ(p.y, 12);               // 0: exact every frame
    EXPECT_NEAR(p.z, 5 - 10 * 0.01, 1e-3);
    uitest::frames(30);
    p = v->transform().position();
    EXPECT_NEAR(p.x, 10 - 10 * 0.01, 1e-3);
    EXPECT_NEAR(p.z, 5 - 10 * 0.0001, 1e-4);
    EXPECT_EQ(cameraPosition(), p);

    // Frozen at time scale 0 (from the next frame on).
    Time::setTimeScale(0);
    uitest::frame();
    const Vec3 frozen = v->transform().position();
    uitest::frames(20);
    EXPECT_EQ(v->transform().position(), frozen);
}

TEST_F(CameraRigFixture, WithoutFollowThePositionStaysWhereGameCodePutItAndAimLooksAtTheTarget) {
    auto portal = vcam("Portal", 10, {3, 4, 5});
    auto target = GameObject::create("Gate");
    target->transform().setPosition({3, 0, 15});
    portal->lookAt = target->transform().ref();
    portal->aimOffset = {0, 4, 0};  // the point looked at: straight ahead along +z
    uitest::frames(3);
    EXPECT_EQ(portal->transform().position(), Vec3(3, 4, 5));
    EXPECT_EQ(cameraPosition(), Vec3(3, 4, 5));
    const Vec3 fwd = brain->transform().forward();
    EXPECT_NEAR(fwd.z, 1, 1e-5);

    // Game code moves it: the rig keeps the new place. Without lookAt the rotation is kept too.
    portal->lookAt = {};
    portal->transform().setPosition({-1, 2, 0});
    portal->transform().setEulerAngles({0, 90, 0});
    uitest::frames(2);
    EXPECT_EQ(cameraPosition(), Vec3(-1, 2, 0));
    EXPECT_NEAR(brain->transform().forward().x, 1, 1e-5);
}

TEST_F(CameraRigFixture, LiveCameraIsTheHighestPriorityTiesToTheLastEnabled) {
    auto a = vcam("A", 10, {1, 0, 0});
    auto b = vcam("B", 10, {2, 0, 0});
    brain->blendSeconds = 0;  // cuts, to read the choice directly
    uitest::frame();
    EXPECT_EQ(brain->liveCamera(), b);
    a->setEnabled(false);
    a->setEnabled(true);
    uitest::frame();
    EXPECT_EQ(brain->liveCamera(), a);
    b->priority = 11;
    uitest::frame();
    EXPECT_EQ(brain->liveCamera(), b);
    EXPECT_EQ(cameraPosition(), Vec3(2, 0, 0));
    b->gameObject().setActive(false);
    uitest::frame();
    EXPECT_EQ(brain->liveCamera(), a);
    a->setEnabled(false);
    uitest::frame();
    EXPECT_FALSE(brain->liveCamera());
    EXPECT_EQ(cameraPosition(), Vec3(1, 0, 0));  // left where it was
}

TEST_F(CameraRigFixture, SwitchBlendsOverTwoSecondsEasedInAndOut) {
    auto a = vcam("A", 20, {0, 0, 0});
    auto b = vcam("B", 10, {10, 0, 0});
    uitest::frame();  // the first live camera is taken at once
    EXPECT_EQ(cameraPosition(), Vec3(0));
    EXPECT_FALSE(brain->isBlending());

    b->priority = 30;
    uitest::frame();  // switch frame: still the outgoing view
    EXPECT_TRUE(brain->isBlending());
    EXPECT_NEAR(cameraPosition().x, 0, 1e-5);
    uitest::frames(30);  // a quarter: smoothstep(0.25) = 0.15625, slower than linear
    EXPECT_NEAR(cameraPosition().x, 1.5625, 1e-3);
    uitest::frames(30);
    EXPECT_NEAR(cameraPosition().x, 5, 1e-3);
    uitest::frames(59);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_LT(cameraPosition().x, 10);
    uitest::frame();  // 120 frames = 2 s after the switch
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(cameraPosition(), Vec3(10, 0, 0));

    // Switching back mid-blend starts from where the view stands, without a jump.
    a->priority = 40;
    uitest::frames(61);
    ASSERT_TRUE(brain->isBlending());
    const float mid = cameraPosition().x;
    b->priority = 50;
    uitest::frame();
    EXPECT_NEAR(cameraPosition().x, mid, 1e-4);
    uitest::frames(120);
    EXPECT_EQ(cameraPosition(), Vec3(10, 0, 0));
}

TEST_F(CameraRigFixture, BlendFollowsAnOutgoingCameraThatKeepsMoving) {
    auto runner = GameObject::create("Runner");
    auto chase = vcam("Chase", 20);
    chase->follow = runner->transform().ref();
    auto goal = vcam("Goal", 10, {0, 10, 0});
    uitest::frame();
    goal->priority = 30;
    uitest::frame();
    // Halfway through the blend the runner has moved on; the view's start moved with it.
    uitest::frames(59);
    runner->transform().setPosition({0, 0, 8});
    uitest::frame();
    EXPECT_NEAR(cameraPosition().y, 5, 1e-3);
    EXPECT_NEAR(cameraPosition().z, 4, 1e-3);
}

TEST_F(CameraRigFixture, ABlendBetweenTwoViewsOfATargetKeepsItInViewAllTheWay) {
    // The race's switch at a plain goal: from behind and above the runner to in front of it.
    auto runner = GameObject::create("Runner");
    runner->transform().setPosition({2, 0, 100});
    auto chase = vcam("Chase", 20);
    chase->follow = chase->lookAt = runner->transform().ref();
    chase->followOffset = {0, 18, -14};
    chase->aimOffset = {0, 0, 6};
    auto goal = vcam("Goal", 10);
    goal->follow = goal->lookAt = runner->transform().ref();
    goal->followOffset = {0, 4, 9};
    goal->aimOffset = {0, 1, 0};
    uitest::frame();
    goal->priority = 30;
    float worst = 1.0f, roll = 0.0f;
    for (int i = 0; i < 121; ++i) {
        uitest::frame();
        const Vec3 toRunner = glm::normalize(runner->transform().position() - cameraPosition());
        const Transform& view = brain->transform();
        worst = std::min(worst, glm::dot(toRunner, view.forward()));
        // Level, but where it looks nearly straight down while passing over the runner.
        if (std::abs(view.forward().y) < 0.9f) roll = std::max(roll, std::abs(view.right().y));
    }
    EXPECT_LT(roll, 1e-4f);
    EXPECT_FALSE(brain->isBlending());
    // Never more than 30 degrees off the middle of the view: inside a 60-degree lens.
    EXPECT_GT(worst, std::cos(glm::radians(30.0f)));
    const Vec3 end = glm::normalize(runner->transform().position() + Vec3(0, 1, 0) - cameraPosition());
    EXPECT_NEAR(glm::dot(end, brain->transform().forward()), 1.0f, 1e-5f) << "ends on the goal view";
}

TEST_F(CameraRigFixture, TheLiveCamerasLensIsTheCamerasBlendedOnASwitch) {
    auto camera = brain->gameObject().addComponent<Camera>();
    camera->fieldOfView = 60.0f;
    auto wide = vcam("Wide", 20);
    wide->fieldOfView = 80.0f;
    auto own = vcam("Own", 10);  // no lens of its own
    auto close = vcam("Close", 5);
    close->fieldOfView = 40.0f;
    uitest::frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);

    own->priority = 30;  // keeps the lens it finds
    uitest::frames(121);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);

    close->priority = 40;
    uitest::frame();
    uitest::frames(60);  // half-way: smoothstep(0.5) = 0.5
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
    uitest::frames(60);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
}
