#pragma once
// A player with a thumb's limits, for batches of races: the stick is always fully deflected,
// turns at most a full circle a second, and a new heading is decided only every 0.2 s of game
// time. In Normal it heads for the nearest of its own blocks or ad buttons (speed-up, short cut)
// on its field until it carries the blocks its lane's machine takes, then for the machine's start; inside
// machines and transfers it pushes forward, and backs out of a road machine it ran dry in. A target inside
// its turning circle (a full stick circles 8 units a second round 1.3 units) is one it would orbit for ever:
// it passes over such blocks for the nearest reachable one, and runs on straight until the
// machine's start is reachable. It steers through the joystick's
// headless override, before the runners read their input in the frame.
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CharacterModel;

namespace tools::racesim {

class FairPlayer : public engine::Component {
public:
    static constexpr double kDecisionSeconds = 0.2;
    static constexpr float kTurnRadiansPerSecond = 6.2831853f;

    // One line that says how it plays, for the head of a batch's output.
    static const char* Policy();

    // The heading from `current` turned toward `wanted` by at most maxRadians, at length 1; the
    // shorter way round, and straight on when `wanted` is zero.
    static engine::Vec2 TurnToward(engine::Vec2 current, engine::Vec2 wanted, float maxRadians);

    // Whether a runner at `at` heading along `heading` (length 1) can reach `target` at all with
    // its turns limited to circles of `radius`: a point inside either circle is circled forever.
    static bool Reachable(engine::Vec3 at, engine::Vec2 heading, float radius, engine::Vec3 target);

    // The heading it decides on for the player at `at` whose stick points along `heading`
    // (exposed for tests).
    engine::Vec2 Decide(const CharacterModel& player, engine::Vec3 at, engine::Vec2 heading);

    engine::Vec2 Stick() const { return stick_; }
    // The heading of the last decision, which the stick turns toward.
    engine::Vec2 Decided() const { return wanted_; }

protected:
    void update() override;

private:
    // The speed-up and short-cut buttons of the player's field it has not stepped on yet.
    std::vector<engine::Vec3> AdItems(const CharacterModel& player, engine::Vec3 at);

    // Buttons stepped on once: an ad that did not come leaves the button, and going back to it
    // would only circle it.
    std::set<uint64_t> tried_;
    engine::Vec2 stick_{0.0f, 1.0f};
    engine::Vec2 wanted_{0.0f, 1.0f};
    double nextDecision_ = -1.0;
};

}  // namespace tools::racesim
