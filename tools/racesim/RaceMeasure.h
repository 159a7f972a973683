#pragma once
// What one race showed, as a batch reports it: the player's blocks as it entered the goal field,
// the bonus rate its goal gave, the longest time any runner stood in Normal while the race was
// Playing, and the kinds of the course the player met (machines and transfers entered, gates
// passed, needle traps, a speed-up and a short cut taken, an ad flag passed).
//
//   RaceMeasure m;
//   m.Attach();            // once the runners and the course exist
//   ... each frame after the step: m.Sample();
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"

class GateItem;
class BaseGimmick;

namespace tools::racesim {

// The longest stand of one runner: time spent within kWithin (across the ground) of one point
// while it counts (in Normal, the race Playing); a pause in counting starts a new stand.
class StillClock {
public:
    static constexpr float kWithin = 0.5f;
    // Returns the length of the stand now under way.
    double Update(engine::Vec3 at, bool counting, double now);

private:
    engine::Vec3 anchor_{0.0f};
    double since_ = 0;
    bool counting_ = false;
};

class RaceMeasure {
public:
    // Every kind a batch looks for, in report order.
    static const std::vector<std::string>& AllKinds();

    ~RaceMeasure() { Detach(); }
    void Attach();
    void Detach() { subscriptions_.dispose(); }
    void Sample();

    std::optional<int> BlocksAtGoal() const { return blocksAtGoal_; }
    // The stage service's bonus rate when the race was won; none for a loss or no result.
    std::optional<float> BonusRate() const { return bonusRate_; }
    double MaxStillSeconds() const { return maxStill_; }
    const std::set<std::string>& Kinds() const { return kinds_; }

private:
    struct Runner {
        int id = 0;
        StillClock still;
    };
    struct Gate {
        engine::Ref<GateItem> gate;
        bool taken = false;
    };
    struct Flag {
        engine::Ref<BaseGimmick> gimmick;
        bool up = false;
    };

    engine::CompositeDisposable subscriptions_;
    std::vector<Runner> runners_;
    std::vector<Gate> gates_;
    std::vector<Flag> flags_;
    std::optional<int> blocksAtGoal_;
    std::optional<float> bonusRate_;
    double maxStill_ = 0;
    std::set<std::string> kinds_;
};

}  // namespace tools::racesim
