#pragma once
// Particles as state for the renderer: game logic never reads them.
//
// - Simulated in the Animation phase (frameOrder::Particles) on the scaled dt, in both modes, with
//   randomness from the "fx" stream; at time scale 0 everything stands still. Each step first ages
//   and moves the living particles (a particle dies in the step its age reaches its lifetime),
//   then emits new ones at age 0: the rate over time, and every burst whose time the system's clock
//   passed in this step (again on each loop).
// - play() starts emitting from system time 0 (nothing when already playing); stop() stops
//   emitting and lets the living particles run out, stop(true) also removes them. Both also act on
//   the particle systems below this object, like clear().
// - isPlaying() is true from play() until stop(), and for a system that does not loop until its
//   duration has passed and its last particle has died.
// - playOnAwake plays when the object is instantiated or activated; deactivation clears.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/Material.h"

namespace engine {

// A value drawn uniformly from [min, max] for each particle (one value: always that).
struct RandomRange {
    float min = 0, max = 0;
    RandomRange(float v = 0) : min(v), max(v) {}
    RandomRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    double time = 0;  // seconds into the system's duration
    int count = 1;
    int cycles = 1;
    double interval = 0.01;  // between cycles
};

struct Particle {
    Vec3 position{0.0f};  // in the simulation space
    Vec3 velocity{0.0f};
    Vec4 color{1.0f};
    float size = 1;
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Component {
public:
    enum class ShapeType { Box, Sphere, Cone };
    enum class Space { Local, World };

    struct Main {
        double duration = 5;
        bool loop = true;
        RandomRange startLifetime{5};
        RandomRange startSpeed{5};
        RandomRange startSize{1};
        Vec4 startColor{1.0f};
        float gravityModifier = 0;  // times 9.81 m/s^2 downward (world -y)
        Space simulationSpace = Space::Local;
        int maxParticles = 1000;
        bool playOnAwake = true;
    };
    struct Emission {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
        std::vector<ParticleBurst> bursts;
    };
    // Where particles start and which way they fly, in the system's local space: a box (along +z),
    // a sphere (outward) or a cone (along +z, opening by `angle` degrees from a disc of `radius`).
    struct Shape {
        ShapeType type = ShapeType::Cone;
        float radius = 1;
        float angle = 25;
        Vec3 boxSize{1.0f};
        void setRadius(float r) { radius = r < 0 ? 0 : r; }
    };

    ParticleSystem();
    ~ParticleSystem() override;

    Main& main() { return main_; }
    Emission& emission() { return emission_; }
    Shape& shape() { return shape_; }
    const Main& main() const { return main_; }
    const Emission& emission() const { return emission_; }
    const Shape& shape() const { return shape_; }
    std::shared_ptr<Material> material;

    void play(bool withChildren = true);
    void stop(bool clear = false, bool withChildren = true);
    void clear(bool withChildren = true);
    // Emits now, playing or not (up to maxParticles).
    void emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current loop of the duration.
    double time() const { return time_; }

    // Every live one (active and enabled), in creation order: what the windowed renderer draws.
    static void forEachLive(const std::function<void(const ParticleSystem&)>& fn);
    // Engine-internal: one step of every live system.
    static void stepAll();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void step(double dt);
    // Rate and bursts for the system-time span [from, to).
    void emitOver(double from, double to);
    std::vector<ParticleSystem*> withChildren(bool children);

    Main main_;
    Emission emission_;
    Shape shape_;
    std::vector<Particle> particles_;
    double time_ = 0;
    double rateCarry_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
