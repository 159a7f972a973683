/*
 * Steps particle systems through whole frames of 1/60 s and compares particle counts, ages,
 * positions and play state with values worked out by hand. Most tests start from a one-shot burst,
 * adjust its settings and call play(), whose particles appear only once the next frame runs. The
 * shape test calls emit() instead, which adds particles at once, so they can be examined before
 * they move. Random draws come from the seeded stream, so a run can be repeated exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FxFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WorldImpl.h"
#include "engine/fx/ParticleSystem.h"
#include "support/Frames.h"

using namespace engine;

namespace {

struct BurstFixture : FxFixture {
    // A one-shot burst of `count` particles flying out of a point at 2 m/s, living 0.5 s.
    Ref<ParticleSystem> burst(int count, bool playOnAwake = false) {
        // Built inactive, so playOnAwake is read once the settings are in place.
        auto go = GameObject::create("Burst");
        go->setActive(false);
        auto ps = go->addComponent<ParticleSystem>();
        auto& m = ps->main();
        m.duration = 1;
        m.loop = false;
        m.startLifetime = 0.5f;
        m.startSpeed = 2;
        m.playOnAwake = playOnAwake;
        // With no steady rate, the burst is the only source of particles and the counts stay
        // exact.
        ps->emission().rateOverTime = 0;
        ps->emission().bursts = {{0.0, count}};
        ps->shape().type = ParticleSystem::ShapeType::Sphere;
        // A zero radius starts each particle at the origin, so its distance from there is simply
        // speed times age.
        ps->shape().setRadius(0);
        go->setActive(true);
        return ps;
    }
};

}  // namespace

TEST_F(BurstFixture, BurstStateOverFrames) {
    auto ps = burst(20);
    EXPECT_FALSE(ps->isPlaying());  // no playOnAwake
    ps->play();
    EXPECT_EQ(ps->particleCount(), 0);  // emitted in the animation phase
    uitest::frame();
    ASSERT_EQ(ps->particleCount(), 20);
    for (const Particle& p : ps->particles()) {
        EXPECT_EQ(p.age, 0.0f);
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-5f);
    }
    // 15 steps of 1/60 s give an age of 0.25 s, and at 2 m/s a distance of 0.5 m.
    uitest::frames(15);
    for (const Particle& p : ps->particles()) {
        EXPECT_NEAR(p.age, 0.25f, 1e-5f);
        EXPECT_NEAR(glm::length(p.position), 0.5f, 1e-4f);
    }

    // Frozen at time scale 0: no ageing, no motion, no deaths.
    Time::setTimeScale(0);
    uitest::frame();
    // Held as a copy, so the 100 frames that follow cannot change what the particles are compared
    // with.
    const std::vector<Particle> frozen = ps->particles();
    uitest::frames(100);
    ASSERT_EQ(ps->particleCount(), 20);
    for (size_t i = 0; i < frozen.size(); ++i) {
        EXPECT_EQ(ps->particles()[i].age, frozen[i].age);
        EXPECT_EQ(ps->particles()[i].position, frozen[i].position);
    }
    Time::setTimeScale(1);
    uitest::frame();  // the scale applies from here

    // They die in the step their age reaches 0.5 s: 30 steps after the burst.
    uitest::frames(13);
    // 15 steps before the freeze, one more across the two frames around the scale changes and
    // these 13 make 29, an age of 29/60 s, just short of the 0.5 s lifetime.
    EXPECT_EQ(ps->particleCount(), 20);
    uitest::frame();
    EXPECT_EQ(ps->particleCount(), 0);
    // No second burst; the one-shot system plays until its 1-s duration has passed.
    EXPECT_TRUE(ps->isPlaying());
    // The system's clock already moved in the burst frame, one step ahead of the particles' ages.
    // So 1 + 30 + 28 = 59 steps have passed here, and the next one completes the 1 s duration.
    uitest::frames(28);
    EXPECT_TRUE(ps->isPlaying());
    uitest::frame();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(BurstFixture, SameSeedSameParticles) {
    auto run = [this] {
        // Reseeding inside the lambda rewinds the random stream, so the second run draws the same
        // numbers as the first.
        Random::setMasterSeed(42);
        auto ps = burst(5);
        ps->shape().type = ParticleSystem::ShapeType::Cone;
        // A speed range and the cone shape make the positions depend on random draws; with the
        // fixture's fixed speed and point source less would be put to the test.
        ps->main().startSpeed = RandomRange(1, 3);
        ps->play();
        // The first frame emits and the next two move the particles, so the positions reflect the
        // drawn velocities as well as the starting places.
        uitest::frames(3);
        std::vector<Vec3> out;
        for (const Particle& p : ps->particles()) out.push_back(p.position);
        // The finished system is destroyed and a frame is run before the next run builds its own.
        destroy(ps->gameObject().ref());
        uitest::frame();
        return out;
    };
    const auto first = run();
    // Guards the comparison below, which two empty lists would also pass.
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(run(), first);
}

TEST_F(FxFixture, RateLoopingBurstsAndTheParticleCap) {
    struct Case {
        const char* name;
        float rate;
        double duration;
        int burstCount;
        int maxParticles;
        int frames;
        int expected;
    };
    // With 60 frames as 1 s: a rate of 10 gives 10 particles; a 0.5 s loop bursts at 0 and 0.5 s,
    // 2 * 3 = 6; in 30 frames a rate of 6 gives 3, and a 0.25 s loop adds bursts at 0 and 0.25 s,
    // so 5; the last case asks for far more than its cap of 4.
    const Case cases[] = {
        {"rate alone", 10, 5, 0, 1000, 60, 10},
        {"a burst each loop", 0, 0.5, 3, 1000, 60, 6},
        {"rate and bursts", 6, 0.25, 1, 1000, 30, 3 + 2},
        {"capped", 100, 5, 50, 4, 60, 4},
    };
    for (const Case& c : cases) {
        WorldImpl::get().reset();
        auto ps = GameObject::create(c.name)->addComponent<ParticleSystem>();
        ps->main().duration = c.duration;
        ps->main().maxParticles = c.maxParticles;
        // Longer than the longest run of 1 s, so no particle dies and the count equals what was
        // emitted.
        ps->main().startLifetime = 10;
        ps->emission().rateOverTime = c.rate;
        if (c.burstCount) ps->emission().bursts = {{0.0, c.burstCount}};
        EXPECT_TRUE(ps->isPlaying()) << c.name;  // playOnAwake
        uitest::frames(c.frames);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.name;
    }
}

TEST_F(BurstFixture, StopLetsParticlesRunOutAndActivationFollowsPlayOnAwake) {
    auto ps = burst(8, true);
    auto child = GameObject::create("Sparks", ps->gameObject().ref())->addComponent<ParticleSystem>();
    child->main().playOnAwake = false;
    child->emission().bursts = {{0.0, 2}};
    child->emission().rateOverTime = 0;
    child->stop();  // it played on being added, before the flag was cleared
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(child->isPlaying());

    // No frame has run yet, so the burst has not gone out; play() starts over and the parent still
    // ends up with 8 particles, not 16.
    ps->stop();
    ps->play();  // plays the child too
    EXPECT_TRUE(child->isPlaying());
    uitest::frame();
    EXPECT_EQ(ps->particleCount(), 8);
    EXPECT_EQ(child->particleCount(), 2);
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    uitest::frames(5);
    EXPECT_EQ(ps->particleCount(), 8);  // still flying
    // Passing true also removes the particles already in flight, the child's included, while the
    // plain stop() above only ended emission.
    ps->stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 0);

    ps->play();
    uitest::frame();
    // Deactivation drops the particles and stops the system at once, without a frame. Unlike
    // play(), reactivation does not carry over to the child: each system follows its own
    // playOnAwake, so the child stays stopped although it was playing before.
    ps->gameObject().setActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject().setActive(true);
    EXPECT_TRUE(ps->isPlaying());      // playOnAwake
    EXPECT_FALSE(child->isPlaying());  // its own flag
}

TEST_F(FxFixture, ShapesPlaceAndAimParticles) {
    auto go = GameObject::create("Emitter");
    go->transform().setPosition({100, 0, 0});
    auto ps = go->addComponent<ParticleSystem>();
    ps->main().playOnAwake = false;
    ps->main().startSpeed = 1;
    // setRadius raises a negative radius to 0.
    ps->shape().setRadius(-3);
    EXPECT_EQ(ps->shape().radius, 0.0f);

    ps->shape().type = ParticleSystem::ShapeType::Cone;
    ps->shape().setRadius(2);
    ps->shape().angle = 30;
    // No frame runs after emit(), so positions are still the spawn points. With a start speed of 1
    // the velocity is a unit vector, and the acos of its z is the angle from the cone's axis.
    ps->emit(200);
    for (const Particle& p : ps->particles()) {
        // Positions are relative to the emitter here: the object stands at x = 100, yet the
        // particles lie within 2 of the origin.
        EXPECT_LE(glm::length(Vec2(p.position)), 2.0f + 1e-5f);
        EXPECT_EQ(p.position.z, 0.0f);
        EXPECT_LE(std::acos(p.velocity.z), glm::radians(30.0f) + 1e-4f);
    }
    // Without clearing, the cone's particles would still be in the list and fail the box checks.
    ps->clear();
    ps->shape().type = ParticleSystem::ShapeType::Box;
    ps->shape().boxSize = {2, 4, 6};
    ps->main().simulationSpace = ParticleSystem::Space::World;
    ps->emit(200);
    for (const Particle& p : ps->particles()) {
        // In world space the emitter's x of 100 is part of the position. The limits are half the
        // box size: 1, 2 and 3.
        EXPECT_LE(std::abs(p.position.x - 100), 1.0f);
        EXPECT_LE(std::abs(p.position.y), 2.0f);
        EXPECT_LE(std::abs(p.position.z), 3.0f);
        EXPECT_EQ(p.velocity, Vec3(0, 0, 1));
    }
    ps->clear();
    ps->shape().type = ParticleSystem::ShapeType::Sphere;
    ps->shape().setRadius(1.5f);
    ps->emit(200);
    for (const Particle& p : ps->particles()) {
        const Vec3 local = p.position - Vec3(100, 0, 0);
        EXPECT_LE(glm::length(local), 1.5f + 1e-5f);
        EXPECT_GT(glm::dot(local, p.velocity), 0.0f);  // outward
    }
}

TEST_F(BurstFixture, GravityPullsWorldParticlesDown) {
    auto ps = burst(1);
    ps->main().gravityModifier = 1;
    ps->main().startSpeed = 0;
    ps->main().startLifetime = 5;
    ps->play();
    uitest::frames(61);  // emitted in the first, then 60 steps of 1/60 s
    const Particle& p = ps->particles().at(0);
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    // Velocity is updated before position, so after n steps the fall is g * dt^2 * n(n+1)/2 = 9.81
    // * 1830 / 3600, about 4.99 m, slightly more than the exact 4.905 m.
    EXPECT_LT(p.position.y, -4.5f);  // about g/2 t^2 with the semi-implicit step
    EXPECT_GT(p.position.y, -5.1f);
}
