/*
 * Turns local time into a cycle index and eased progress, and passes them to the subclass. advance
 * calls capture once, then onCycleBoundary if the cycle changed, then apply, then the user
 * callbacks. Any of these may kill the node, so killed is checked again before going on.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>

namespace engine::tw::detail {

double TweenNode::fullDuration() const {
    // Needed first, because cycleCount returns 1 for an endless node.
    if (infinite()) return std::numeric_limits<double>::infinity();
    return delay + std::max(0.0, duration) * static_cast<double>(cycleCount());
}

void TweenNode::advance(double t) {
    if (killed) return;
    if (started_ && t == lastT_) return;  // nothing moved (a frozen clock)

    if (t < delay - kEpsilon) {
        // Still waiting. Inside a sequence running backwards this puts the start values back.
        const bool wasStarted = started_;
        lastT_ = t;
        if (!wasStarted) return;
        if (lastCycle_ > 0) onCycleBoundary(lastCycle_, 0);
        lastCycle_ = 0;
        if (killed) return;
        apply(0.0, 0);
        if (!killed && onUpdate) onUpdate();
        return;
    }
    if (!started_) {
        started_ = true;
        capture();
        if (killed) return;
    }

    const double local = std::max(0.0, t - delay);
    const double dur = std::max(0.0, duration);
    // A finite tween of zero duration is at its end as soon as the delay has passed.
    const bool atEnd = !infinite() && local >= dur * static_cast<double>(cycleCount()) - kEpsilon;
    int64_t cycle = 0;
    double u = 1.0;
    if (atEnd) {
        cycle = cycleCount() - 1;
        // A Yoyo with 2 loops ends in cycle 1 at progress 0, back on its start values.
        u = cycleEndProgress(cycle);
    } else if (dur > 0) {
        cycle = static_cast<int64_t>(std::floor(local / dur));
        double lt = local - static_cast<double>(cycle) * dur;
        // Rounding can leave a finished cycle just short: 0.3 / 0.1 floors to 2 with about 0.1
        // left over, which becomes cycle 3 at time 0.
        if (dur - lt <= kEpsilon) {  // a cycle ends by the same rule as the whole
            ++cycle;
            lt = 0;
        }
        double p = std::clamp(lt / dur, 0.0, 1.0);
        // Mirrored before easing, so the way back retraces the same curve: with dur 2, local 2.5
        // is cycle 1, and p goes from 0.25 to 0.75.
        if (loopType == LoopType::Yoyo && cycle % 2 == 1) p = 1.0 - p;
        u = applyEase(ease, p);
    }

    if (lastCycle_ >= 0 && cycle != lastCycle_) {
        onCycleBoundary(lastCycle_, cycle);
        if (killed) return;
    }
    lastCycle_ = cycle;
    lastT_ = t;
    apply(u, cycle);
    if (killed) return;
    if (onUpdate) onUpdate();
    if (killed || !atEnd || reachedEnd_) return;

    reachedEnd_ = true;
    // A nested node is not marked completed, so its sequence can run it again after
    // resetCycleFlags.
    if (!nested) {
        completed = true;
        releaseBindings();
    }
    if (onComplete) onComplete();
    fireEndListeners();
}

void TweenNode::kill() {
    if (done()) return;
    // Set before any callback runs, so a kill from inside one returns at once.
    killed = true;
    releaseBindings();
    onKilled();
    fireEndListeners();
}

uint64_t TweenNode::addEndListener(std::function<void()> fn) {
    const uint64_t id = nextListenerId_++;
    endListeners_.emplace_back(id, std::move(fn));
    return id;
}

void TweenNode::removeEndListener(uint64_t id) {
    auto& v = endListeners_;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const auto& e) { return e.first == id; }), v.end());
}

void TweenNode::fireEndListeners() {
    // One at a time from the live list: a resumed awaiter may cancel another awaiter, whose
    // destructor then takes its entry out before it would run.
    auto keep = shared_from_this();
    // A listener added by a running one joins this list and runs in the same loop.
    while (!endListeners_.empty()) {
        auto fn = std::move(endListeners_.front().second);
        endListeners_.erase(endListeners_.begin());
        if (fn) fn();
    }
}

void TweenNode::bindTo(const Lifetime& lifetime) {
    if (done()) return;
    if (lifetime.ended()) {
        kill();
        return;
    }
    if (!lifetime.bound()) return;
    std::weak_ptr<TweenNode> weak = weak_from_this();
    // The weak pointer keeps the lifetime from owning the node.
    const uint64_t id = lifetime.onEnd([weak] {
        if (auto n = weak.lock()) n->kill();
    });
    bindings_.emplace_back(lifetime, id);
}

void TweenNode::releaseBindings() {
    auto bindings = std::move(bindings_);
    bindings_.clear();
    for (auto& [lifetime, id] : bindings) lifetime.removeOnEnd(id);
}

}  // namespace engine::tw::detail
