#pragma once
// The timeline shared by single tweens and sequences: [delay][cycle 0][cycle 1]...
// Root nodes are driven by the TweenManager in the Tweens phase; a node placed in a sequence is
// driven by that sequence. Game code holds nodes only through Tween/Sequence handles.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::tw::detail {

class TweenNode : public std::enable_shared_from_this<TweenNode> {
public:
    // The due rule's tolerance: a timeline ends in the first evaluation with t >= end - this.
    static constexpr double kEpsilon = 1e-6;

    TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;
    virtual ~TweenNode() = default;

    // Options; they take effect when set before the first evaluation.
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: forever; 0 counts as 1
    LoopType loopType = LoopType::Restart;
    double delay = 0;
    double duration = 0;  // seconds; with isSpeedBased, the speed until the start values are known
    bool isRelative = false;
    bool isSpeedBased = false;
    Clock clock = Clock::Scaled;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    const void* target = nullptr;      // what killAll(target) matches
    std::function<bool()> aliveCheck;  // false once the animated thing is gone

    // State.
    bool paused = false;
    bool played = true;  // play() was called; sequences start unplayed
    bool killed = false;
    bool completed = false;  // a root that ran to its end
    bool nested = false;     // driven by a sequence
    int64_t armFrame = 0;    // the frame it was created or played in; first evaluated after it
    double elapsed = 0;      // root: clock time accumulated while playing

    bool done() const { return killed || completed; }
    bool started() const { return started_; }
    bool infinite() const { return loops < 0; }
    int64_t cycleCount() const { return loops <= 0 ? 1 : loops; }
    // Delay plus all cycles; +infinity for endless loops.
    double fullDuration() const;
    // The local time of the last evaluation (-infinity before the first).
    double lastTime() const { return lastT_; }

    // Puts the node at local time t (delay included) and applies its values. The first time t
    // passes the delay the start values are captured. Fires onUpdate, then onComplete and the end
    // listeners once when t reaches the end. Safe against kill() from any callback.
    void advance(double t);

    // Ends the node without completing it: no onComplete, end listeners run. Idempotent.
    void kill();

    // Whether the animated thing still exists; a node whose target is gone is killed silently.
    bool targetAlive() const { return !aliveCheck || aliveCheck(); }

    // Listeners run once when the node completes or is killed (awaiters use this).
    uint64_t addEndListener(std::function<void()> fn);
    void removeEndListener(uint64_t id);

    // Kills the node when the lifetime ends; at once when it already has.
    void bindTo(const Lifetime& lifetime);

    // Sequences: visit children recursively (killAll by target).
    virtual void forEachChild(const std::function<void(TweenNode&)>&) {}
    // Makes onComplete and timed callbacks fire again (a sequence starting another cycle).
    virtual void resetCycleFlags() { reachedEnd_ = false; }

protected:
    // Reads the start values (and fixes the duration of a speed-based tween).
    virtual void capture() = 0;
    // Applies eased progress u of the given cycle (u == 0 and u == 1 give exact values).
    virtual void apply(double u, int64_t cycle) = 0;
    // Called before apply() when the cycle index changed since the last evaluation.
    virtual void onCycleBoundary(int64_t /*from*/, int64_t /*to*/) {}
    virtual void onKilled() {}

    // The eased progress at which a cycle ends when running forward.
    double cycleEndProgress(int64_t cycle) const {
        return loopType == LoopType::Yoyo && cycle % 2 == 1 ? 0.0 : 1.0;
    }

private:
    void releaseBindings();
    void fireEndListeners();

    bool started_ = false;
    bool reachedEnd_ = false;
    double lastT_ = -std::numeric_limits<double>::infinity();
    int64_t lastCycle_ = -1;
    uint64_t nextListenerId_ = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> endListeners_;
    std::vector<std::pair<Lifetime, uint64_t>> bindings_;
};

}  // namespace engine::tw::detail
