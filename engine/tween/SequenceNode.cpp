/*
 * Plays child tweens and callbacks from one timeline sorted by start time. While building, adopt()
 * vets a child and place() files it and extends the duration. During play, apply() and
 * onCycleBoundary() turn progress into a timeline position, and goTo() moves the children there,
 * forwards or backwards. The children do not keep time themselves here: goTo() hands each its
 * local time. Callbacks fire once per pass, guarded by a flag that resetCycleFlags() clears.
 */
#include "engine/tween/SequenceNode.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::tw::detail {

SequenceNode::SequenceNode() {
    // Timings inside a sequence are meant literally; an ease on the whole is opt-in.
    ease = Ease::Linear;
    // Held until play(), which leaves time to build the timeline.
    paused = true;
    played = false;
}

// Guards each building call. A finished sequence refuses silently, a started one with a warning,
// since children already placed may have been evaluated.
bool SequenceNode::canBuild(const char* what) const {
    if (done()) return false;
    if (started()) {
        log::warn(std::string("tween: ") + what + " on a sequence that has already started is ignored");
        return false;
    }
    return true;
}

// All refusals come before the first change, so a rejected child is left as it was. The test
// against this keeps a sequence from containing itself.
bool SequenceNode::adopt(const std::shared_ptr<TweenNode>& child) {
    if (!canBuild("adding a tween")) return false;
    if (!child || child.get() == this) return false;
    if (child->done() || child->nested || child->started()) {
        log::warn("tween: a tween that is finished, running or already in a sequence cannot be added");
        return false;
    }
    // An endless child would have no finite end to place later entries after.
    if (child->infinite()) {
        log::warn("tween: endless loops inside a sequence play once");
        child->loops = 1;
    }
    if (child->isSpeedBased) {
        // Its duration is only known at its start, too late to lay out the timeline.
        log::warn("tween: speed-based tweens inside a sequence use the speed as the duration");
        // The number now counts as seconds: a speed of 5 plays for 5 seconds.
        child->isSpeedBased = false;
    }
    child->nested = true;
    child->paused = false;
    return true;
}

// upper_bound puts an entry after those with the same start, so ties run in the order they were
// added. The duration only grows: a 1 s tween inserted at 0.5 leaves a 3 s timeline at 3 s.
void SequenceNode::place(Entry entry, double end) {
    const double at = entry.at;
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), at,
                                [](double t, const Entry& e) { return t < e.at; });
    entries_.insert(pos, std::move(entry));
    lastStart_ = at;
    duration = std::max(duration, end);
}

// adopt() must come before fullDuration() is read, because it may change the loops and the speed
// setting. Appending 2 s, joining 3 s and appending again starts the third tween at 3.
bool SequenceNode::append(const std::shared_ptr<TweenNode>& child) {
    if (!adopt(child)) return false;
    const double at = duration;
    place(Entry{at, child, nullptr}, at + child->fullDuration());
    return true;
}

bool SequenceNode::join(const std::shared_ptr<TweenNode>& child) {
    if (!adopt(child)) return false;
    const double at = lastStart_;
    place(Entry{at, child, nullptr}, at + child->fullDuration());
    return true;
}

bool SequenceNode::insert(double at, const std::shared_ptr<TweenNode>& child) {
    if (!adopt(child)) return false;
    at = std::max(0.0, at);
    place(Entry{at, child, nullptr}, at + child->fullDuration());
    return true;
}

bool SequenceNode::appendInterval(double seconds) {
    if (!canBuild("appendInterval")) return false;
    // The gap's start becomes the join point: with 3 s placed and 1 s added, join() starts at 3
    // and append() at 4.
    lastStart_ = duration;
    duration += std::max(0.0, seconds);
    return true;
}

bool SequenceNode::appendCallback(std::function<void()> fn) {
    if (!canBuild("appendCallback")) return false;
    const double at = duration;
    place(Entry{at, nullptr, std::move(fn)}, at);
    return true;
}

bool SequenceNode::insertCallback(double at, std::function<void()> fn) {
    if (!canBuild("insertCallback")) return false;
    at = std::max(0.0, at);
    place(Entry{at, nullptr, std::move(fn)}, at);
    return true;
}

// The clamp cuts off eases that overshoot, so the timeline never leaves its own range.
void SequenceNode::apply(double u, int64_t) {
    goTo(std::clamp(u, 0.0, 1.0) * duration, true);
}

void SequenceNode::onCycleBoundary(int64_t from, int64_t to) {
    const bool yoyo = loopType == LoopType::Yoyo;
    if (to > from) {
        // Finish the old cycle first, so its late children and callbacks are not skipped.
        goTo(cycleEndProgress(from) * duration, true);
        // A callback fired by goTo may have killed the sequence; rewinding would then move its
        // children again.
        if (killed) return;
        if (!yoyo) {
            goTo(0.0, false);  // rewind: children back to their start values
            resetCycleFlags();
        } else if (to % 2 == 0) {
            // Needed only when a forward pass begins, as the backward pass fires no callbacks from
            // the timeline.
            resetCycleFlags();  // forward again: callbacks and completions fire anew
        }
    } else {
        // Only reachable when an enclosing sequence runs backwards.
        const double begin = yoyo && from % 2 == 1 ? duration : 0.0;
        goTo(begin, false);
        if (!yoyo && !killed) goTo(duration, false);
    }
}

// Moves the timeline to L seconds. Both loops test killed at each step, because a callback or a
// child can end the sequence midway.
void SequenceNode::goTo(double L, bool fireCallbacks) {
    const bool forward = L >= lastL_;
    lastL_ = L;
    if (forward) {
        for (size_t i = 0; i < entries_.size() && !killed; ++i) {
            Entry& e = entries_[i];
            if (!e.node) {
                // The tolerance keeps rounding from missing a callback at the very end. It is
                // marked as fired even on a silent move, so it does not go off later in the same
                // pass.
                if (!e.fired && L >= e.at - kEpsilon) {
                    e.fired = true;
                    if (fireCallbacks && e.callback) e.callback();
                }
                continue;
            }
            TweenNode& c = *e.node;
            const double rel = L - e.at;
            // A child whose time has not come stays unstarted.
            if (c.killed || (rel < -kEpsilon && !c.started())) continue;
            if (!c.targetAlive()) {
                c.kill();
                continue;
            }
            // A large step still lands on the child's end: at L = 5, a 1 s child placed at 2 gets
            // t = 1. An unstarted child is advanced even at t = 0, so one with no length also
            // runs.
            const double t = std::clamp(rel, 0.0, c.fullDuration());
            if (!c.started() || c.lastTime() < t) c.advance(t);
        }
    } else {
        // Later children are undone first, so where two drive the same value the earlier one
        // writes last and its value stands.
        for (size_t i = entries_.size(); i-- > 0 && !killed;) {
            Entry& e = entries_[i];
            if (!e.node) continue;
            TweenNode& c = *e.node;
            if (c.killed || !c.started()) continue;
            if (!c.targetAlive()) {
                c.kill();
                continue;
            }
            const double t = std::clamp(L - e.at, 0.0, c.fullDuration());
            if (c.lastTime() > t) c.advance(t);
        }
    }
}

void SequenceNode::resetCycleFlags() {
    TweenNode::resetCycleFlags();
    for (auto& e : entries_) {
        e.fired = false;
        if (e.node) e.node->resetCycleFlags();
    }
}

// Children go down with the sequence, since its timeline is what advances them.
void SequenceNode::onKilled() {
    for (auto& e : entries_)
        if (e.node) e.node->kill();
}

// Visits depth first, each child before its own children; this node itself is not passed to fn.
void SequenceNode::forEachChild(const std::function<void(TweenNode&)>& fn) {
    for (auto& e : entries_) {
        if (!e.node) continue;
        fn(*e.node);
        e.node->forEachChild(fn);
    }
}

}  // namespace engine::tw::detail
