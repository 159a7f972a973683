/*
 * Simulates particles on the CPU. Constructing a system enters it in a shared list, and the first
 * use of that list also hooks stepAll() into the frame. From there step() ages and moves a
 * system's particles, then passes the elapsed span to emitOver(), which turns rate and bursts into
 * emit() calls. Two flags carry the state: emitting_ ends with the duration of a system that does
 * not loop, while playing_ lasts until its particles are gone too.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/ComponentList.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// Slack for rounding in summed time steps: ten additions of 0.1 give 0.9999999999999999, which
// would floor to 0 particles instead of 1.
constexpr double kDue = 1e-6;

ComponentList<ParticleSystem>& systems() {
    static ComponentList<ParticleSystem> list;
    // A static, so the hook is added once however often systems() is called.
    static const HookId hook =
        addFrameHook(Phase::Animation, frameOrder::Particles, [] { ParticleSystem::stepAll(); });
    (void)hook;
    return list;
}

Random& fx() {
    return Random::stream("fx");
}

float draw(const RandomRange& r) {
    // Equal bounds take nothing from the stream, so turning a constant into a range shifts every
    // later "fx" draw.
    return r.min == r.max ? r.min : fx().rangeFloat(r.min, r.max);
}

// A point in the unit disc (xy) and one in the unit ball, uniform, by rejection: a fixed recipe,
// so the same seed gives the same particles everywhere.
Vec2 unitDisc() {
    for (;;) {
        const Vec2 p(fx().rangeFloat(-1, 1), fx().rangeFloat(-1, 1));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
Vec3 unitBall() {
    for (;;) {
        const Vec3 p(fx().rangeFloat(-1, 1), fx().rangeFloat(-1, 1), fx().rangeFloat(-1, 1));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace

ParticleSystem::ParticleSystem() {
    systems().add(this);
}

ParticleSystem::~ParticleSystem() {
    // The static list may be destroyed before the last component at program exit, so it is checked
    // before use.
    if (ComponentList<ParticleSystem>::alive()) systems().remove(this);
}

void ParticleSystem::onEnable() {
    if (main_.playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
    stop(true, false);
}

std::vector<ParticleSystem*> ParticleSystem::withChildren(bool children) {
    if (!children) return {this};
    std::vector<ParticleSystem*> out;
    for (auto& r : getComponentsInChildren<ParticleSystem>(true)) out.push_back(r.get());
    return out;
}

void ParticleSystem::play(bool children) {
    for (ParticleSystem* s : withChildren(children)) {
        // A system that has stopped emitting but still has particles passes this test and restarts
        // from time 0, keeping those particles.
        if (s->playing_ && s->emitting_) continue;
        s->playing_ = s->emitting_ = true;
        s->time_ = 0;
        s->rateCarry_ = 0;
    }
}

void ParticleSystem::stop(bool clearParticles, bool children) {
    for (ParticleSystem* s : withChildren(children)) {
        s->playing_ = s->emitting_ = false;
        if (clearParticles) s->particles_.clear();
    }
}

void ParticleSystem::clear(bool children) {
    for (ParticleSystem* s : withChildren(children)) s->particles_.clear();
}

void ParticleSystem::emit(int count) {
    const Transform& t = transform();
    const bool world = main_.simulationSpace == Space::World;
    // The cap is tested before each particle and the surplus is dropped, not postponed: with 990
    // of 1000 alive, emit(50) adds 10.
    for (int i = 0; i < count && particleCount() < main_.maxParticles; ++i) {
        Vec3 pos(0.0f), dir(0.0f, 0.0f, 1.0f);
        switch (shape_.type) {
            case ShapeType::Box:
                pos = Vec3(fx().rangeFloat(-0.5f, 0.5f), fx().rangeFloat(-0.5f, 0.5f),
                           fx().rangeFloat(-0.5f, 0.5f)) *
                      shape_.boxSize;
                break;
            case ShapeType::Sphere: {
                const Vec3 p = unitBall();
                const float len = glm::length(p);
                // A point at the very centre has no outward direction, so it flies along +y
                // instead of dividing by zero.
                dir = len > 1e-6f ? p / len : Vec3(0.0f, 1.0f, 0.0f);
                pos = p * shape_.radius;
                break;
            }
            case ShapeType::Cone: {
                const Vec2 q = unitDisc();
                // The tangent grows without bound towards 90 degrees, hence the clamp. The same
                // disc point sets start and direction: at 45 degrees the centre flies straight
                // along +z and the rim at the full 45.
                const float spread = std::tan(glm::radians(std::clamp(shape_.angle, 0.0f, 89.0f)));
                pos = Vec3(q * shape_.radius, 0.0f);
                dir = glm::normalize(Vec3(q * spread, 1.0f));
                break;
            }
        }
        Particle p;
        // World particles are converted once, at birth, and no longer follow the object; local
        // ones stay relative to it.
        p.position = world ? t.transformPoint(pos) : pos;
        p.velocity = (world ? t.transformDirection(dir) : dir) * draw(main_.startSpeed);
        p.lifetime = draw(main_.startLifetime);
        p.size = draw(main_.startSize);
        p.color = main_.startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::emitOver(double from, double to) {
    if (!emission_.enabled || to <= from) return;
    // Fractions carry over between steps: at rate 10 and steps of 0.25 s, 2.5 emits 2 and keeps
    // 0.5, then 3.0 emits 3.
    rateCarry_ += emission_.rateOverTime * (to - from);
    const int n = static_cast<int>(std::floor(rateCarry_ + kDue));
    rateCarry_ -= n;
    emit(n);
    for (const ParticleBurst& b : emission_.bursts)
        for (int c = 0; c < std::max(b.cycles, 1); ++c) {
            const double at = b.time + c * b.interval;
            // Both ends shift by the same slack, so adjoining spans neither repeat nor miss a
            // burst on their shared boundary.
            if (at >= from - kDue && at < to - kDue) emit(b.count);
        }
}

void ParticleSystem::step(double dt) {
    if (dt <= 0) return;
    const float fdt = static_cast<float>(dt);
    Vec3 gravity(0.0f, -kGravity * main_.gravityModifier, 0.0f);
    // Gravity points down in the world, so a rotated local system needs it in its own axes.
    if (main_.simulationSpace == Space::Local) gravity = transform().inverseTransformDirection(gravity);
    std::erase_if(particles_, [&](Particle& p) {
        p.age += fdt;
        if (p.age >= p.lifetime - kDue) return true;
        // Position uses the velocity just updated: from rest at full gravity, a 0.1 s step falls
        // 0.0981.
        p.velocity += gravity * fdt;
        p.position += p.velocity * fdt;
        return false;
    });

    if (emitting_) {
        // A zero duration would make the fmod below return NaN.
        const double duration = std::max(main_.duration, 1e-3);
        const double to = time_ + dt;
        if (to < duration - kDue) {
            emitOver(time_, to);
            time_ = to;
        } else {
            emitOver(time_, duration);
            if (main_.loop) {
                // The overshoot opens the next loop: duration 5 reached at 5.02 continues at 0.02.
                // Ending within the slack just short of the duration gives a negative remainder,
                // which max turns into 0.
                time_ = std::max(0.0, std::fmod(to - duration, duration));
                emitOver(0, time_);
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::forEachLive(const std::function<void(const ParticleSystem&)>& fn) {
    systems().forEachLive([&fn](ParticleSystem& s) { fn(s); });
}

void ParticleSystem::stepAll() {
    const double dt = Time::dt();
    systems().forEachLive([dt](ParticleSystem& s) {
        // Particles left after stop(), or emitted without play(), still need stepping.
        if (s.playing_ || !s.particles_.empty()) s.step(dt);
    });
}

}  // namespace engine
