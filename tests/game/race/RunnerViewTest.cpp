// The runner view: body models by block count, growth up to its limit, the bursts, the fall's
// reset, the head tilt, the plug-in pose, and the speed-up particle.
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "engine/fx/ParticleSystem.h"
#include "game/base/LogCapture.h"
#include "game/race/view/CharacterSpeedUpParticle.h"
#include "game/race/view/CharacterView.h"

namespace {

// Drives runner 0's view on stage 3 with fixed skin parameters, so every expected scale can be
// worked out by hand. A test changes the model's block count, its state or the joystick, or calls
// the view directly, then steps enough frames for tweens and delays to end before it reads
// transforms and particle systems. The parameters go in before the stage is built, and view_ is
// fetched after it, because the runner exists only from then on.
class RunnerViewTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        SetParameter("skin_change_count_2", 10);
        SetParameter("skin_change_count_3", 20);
        SetParameter("skin_change_count_4", 30);
        SetParameter("limit_scale_block_count", 40);
        SetParameter("skin_scale_diff", 0.02f);
        SetParameter("skin_default_scale", 1.0f);
        SetParameter("should_move_by_navmesh", 0.0f);
        BuildStage(3);
        view_ = Runner(0)->View();
    }
    engine::Ref<CharacterView> view_;
};

TEST_F(RunnerViewTest, BodyModelsChangeAtTheirCountsAndGrowthStopsAtTheLimit) {
    struct Case {
        int count;
        int body;
        float scale;
    };
    // Scale is 1.0 + 0.02 per block, counted up to 40: 29 blocks give 1.58, while 40 and 55 both
    // give 1.8. The pairs 9/10 and 29/30 show that a body changes at exactly its threshold.
    const Case cases[] = {{9, 1, 1.18f}, {10, 2, 1.2f}, {29, 3, 1.58f},
                          {30, 4, 1.6f}, {40, 4, 1.8f}, {55, 4, 1.8f}};
    for (const auto& c : cases) {
        ModelOf(0).SetBlockCount(c.count);
        Frames(15);  // the scale tween takes 0.2 s
        EXPECT_EQ(view_->ActiveBodyModel(), c.body) << c.count;
        EXPECT_NEAR(view_->SkinRoot->localScale().x, c.scale, 1e-3f) << c.count;
        // The head keeps its size while the body grows.
        EXPECT_NEAR(view_->_activeHeadParentTransform->localScale().x * c.scale, 1.0f, 1e-3f) << c.count;
    }
}

TEST_F(RunnerViewTest, AGainPlaysTheScaleUpBurstAndNoGainTheScaleDown) {
    auto up = view_->_scaleUpEffect;
    auto down = view_->_scaleDownEffect;
    // Both bursts are stopped first, so that isPlaying() reflects only the ChangeSkinScale call
    // that follows.
    up->stop(true);
    down->stop(true);
    view_->ChangeSkinScale(5);
    EXPECT_TRUE(up->isPlaying());
    EXPECT_FALSE(down->isPlaying());
    up->stop(true);
    view_->ChangeSkinScale(5);  // the same capped count
    EXPECT_TRUE(down->isPlaying());
    EXPECT_FALSE(up->isPlaying());
}

// An effect left pouring out particles from the start covers the runners and blocks in every frame.
TEST_F(RunnerViewTest, TheRunnersEffectsEmitOnlyWhenPlayedAndTheBurstsRunOut) {
    auto up = view_->_scaleUpEffect;
    auto down = view_->_scaleDownEffect;
    auto speed = view_->_speedUpParticle->_speedUpParticle;
    // Half a second with nothing played: an effect that starts by itself would show here as
    // playing or with live particles.
    Frames(30);
    for (const auto& ps : {up, down, speed}) {
        EXPECT_FALSE(ps->isPlaying()) << ps->gameObject().name();
        EXPECT_EQ(ps->particleCount(), 0) << ps->gameObject().name();
    }
    view_->ChangeSkinScale(5);
    Frames(1);
    EXPECT_GT(up->particleCount(), 0);
    EXPECT_LE(up->particleCount(), 20);
    for (const auto& p : up->particles()) EXPECT_LT(p.size, 0.5f);
    Frames(60);
    EXPECT_FALSE(up->isPlaying());
    EXPECT_EQ(up->particleCount(), 0);
}

TEST_F(RunnerViewTest, AFallPutsTheBodyBackToItsDefaultScaleAtOnce) {
    ModelOf(0).SetBlockCount(25);
    Frames(15);
    StartRace();
    ModelOf(0).SetState(CharacterStateType::FallDown);
    // 25 blocks had grown the body to 1.5. No frame is stepped after SetState, so a reset that was
    // tweened would fail here.
    EXPECT_FLOAT_EQ(view_->SkinRoot->localScale().x, 1.0f);
}

TEST_F(RunnerViewTest, TheHeadLowersAQuarterSecondAfterStoppingUnlessTheScreenIsHeld) {
    StartRace();
    auto& mount = *view_->_activeHeadParentTransform;
    engine::Input::setJoystickOverride({0.0f, 1.0f});
    Frames(30);
    EXPECT_NEAR(mount.localEulerAngles().x, 60.0f, 1e-3f);
    engine::Input::setJoystickOverride({0.0f, 0.0f});
    // The head is still fully tilted after 16 frames and level after 20 more, which covers both
    // the wait and the lowering.
    Frames(16);
    EXPECT_NEAR(mount.localEulerAngles().x, 60.0f, 1e-3f);
    Frames(20);
    EXPECT_NEAR(mount.localEulerAngles().x, 0.0f, 1e-3f);

    // Standing with a finger on the screen the head keeps its running tilt; once the finger is
    // lifted it lowers 0.25 s later.
    engine::Input::setJoystickOverride({0.0f, 1.0f});
    Frames(30);
    ASSERT_NEAR(mount.localEulerAngles().x, 60.0f, 1e-3f);
    // No frame runs between the press and the joystick's release, so the runner never stands
    // without a finger on the screen. The 60 frames that follow are well past the 36 that lowered
    // the head above.
    engine::Input::feed({engine::InputEvent::Kind::PointerDown, 0, {200.0f, 200.0f}, 0});
    engine::Input::setJoystickOverride({0.0f, 0.0f});
    Frames(60);
    EXPECT_NEAR(mount.localEulerAngles().x, 60.0f, 1e-3f) << "lowered while the screen was held";
    engine::Input::feed({engine::InputEvent::Kind::PointerUp, 0, {200.0f, 200.0f}, 0});
    Frames(16);
    EXPECT_NEAR(mount.localEulerAngles().x, 60.0f, 1e-3f);
    Frames(20);
    EXPECT_NEAR(mount.localEulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(RunnerViewTest, PluggedInTheRunnerHangsFromItsDockingHeadAndRescalesAtOnce) {
    auto socket = engine::GameObject::create("Socket");
    socket->transform().setPosition({2.0f, 3.0f, 10.0f});
    bool seated = false;
    // The callback reports the end of the docking move, which the 15 frames below must cover.
    view_->SetPlug(socket->transform().ref(), [&] { seated = true; });
    EXPECT_TRUE(view_->IsSetPlug());
    Frames(15);
    EXPECT_TRUE(seated);
    auto dock = view_->_setVoltkinParentTf;
    EXPECT_TRUE(dock->gameObject().activeInHierarchy());
    // While plugged in, the chain is socket, dock, view: the dock moves under the socket and the
    // view hangs from the dock.
    EXPECT_EQ(dock->parent().get(), &socket->transform());
    EXPECT_EQ(view_->transform().parent(), dock);
    EXPECT_NEAR(glm::length(dock->position() - socket->transform().position()), 0.0f, 1e-3f);
    ModelOf(0).SetBlockCount(20);
    // 20 blocks give 1.0 + 20 * 0.02 = 1.4, read without stepping a frame.
    EXPECT_NEAR(view_->SkinRoot->localScale().x, 1.4f, 1e-4f);  // no tween while plugged
    view_->OutPlug();
    EXPECT_FALSE(view_->transform().parent());
    EXPECT_FALSE(dock->gameObject().activeSelf());
}

TEST_F(RunnerViewTest, TheSpeedUpParticleFollowsTheBodyInTheRunnersOwnSpace) {
    auto particle = view_->_speedUpParticle;
    // Read before the particle is played, since playing it shifts this z by half the body scale.
    const float templateZ = particle->transform().localPosition().z;
    // Far along the course: a world-space offset would throw the particle off the runner.
    Runner(0)->transform().setPosition({0.0f, 0.0f, 120.0f});
    ModelOf(0).SetBlockCount(20);
    Frames(15);
    view_->PlaySpeedUpParticle();
    Frames(2);
    // At 20 blocks k is 1.4, so the particle sits 0.7 beyond its template z and its shape radius
    // is 0.7.
    const float k = view_->SkinRoot->localScale().y;
    EXPECT_NEAR(particle->transform().localPosition().z, k / 2.0f + templateZ, 1e-4f);
    EXPECT_NEAR(particle->_speedUpParticle->shape().radius, k / 2.0f, 1e-4f);
    view_->StopSpeedUpParticle();
    EXPECT_FALSE(particle->IsActive());
}

// Derives from RaceFixture directly because the skin row and the player's choice must be in place
// before BuildStage, which RunnerViewTest already calls in SetUp.
class SkinFallbackTest : public RaceFixture {};

TEST_F(SkinFallbackTest, ASkinWithoutATemplateWearsTheDefaultSkinsHeads) {
    SkinDTO odd;
    odd.Id = 80;
    odd.Name = "NoSuchSkin";
    Db().Game.Skin.Cache.push_back(odd);
    Db().Player.PlayerInfo.Cache.front().PlayerSkinId = 80;
    // Logging is switched on explicitly because the test reads the fallback message from the log,
    // and the capture must exist before the stage is built.
    engine::log::setEnabled(true);
    LogCapture log;
    BuildStage(3);
    EXPECT_NE(log.Take().find("default skin Default"), std::string::npos);
    auto view = Runner(0)->View();
    auto head = view->_head1Transform;
    ASSERT_TRUE(head);
    // The clone's name shows which template the head was made from.
    EXPECT_EQ(head->gameObject().name(), "Default(Clone)");
    EXPECT_EQ(head->parent(), view->_head1ParentTransform);
}

}  // namespace
