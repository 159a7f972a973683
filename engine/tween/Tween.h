#pragma once
// Handle to a tween (or, through Sequence, a sequence). Copies refer to the same tween; an empty
// handle, or one whose tween has completed or been killed, ignores every call.
//
// Single tweens play from the moment they are created; the options below are meant to be chained
// right after creation, before the first evaluation in the next frame's Tweens phase.
#include <functional>
#include <memory>

#include "engine/core/Lifetime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenNode.h"

namespace engine::tw {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenNode> node) : node_(std::move(node)) {}

    // Options.
    Tween& ease(Ease e);
    // n cycles in total; -1 repeats forever (and never completes).
    Tween& loops(int n, LoopType type = LoopType::Restart);
    // The end value is a delta added to the start value read at the first evaluation.
    Tween& relative(bool on = true);
    // The duration argument is a speed (units/s, deg/s for rotations); the duration becomes
    // distance / speed, fixed when the start values are read.
    Tween& speedBased(bool on = true);
    Tween& delay(double seconds);
    // Runs on the unscaled clock (keeps going at time scale 0).
    Tween& unscaled(bool on = true);
    // Waits for play(); the start values are read at the first evaluation after that.
    Tween& paused();
    Tween& onUpdate(std::function<void()> fn);
    // Runs once, after the last loop; never on kill.
    Tween& onComplete(std::function<void()> fn);
    // Killed (silently) when the lifetime ends.
    Tween& bindTo(const Lifetime& lifetime);
    // What killAll(target) matches; transform tweens set their transform.
    Tween& setTarget(const void* target);

    // Control.
    Tween& play();
    Tween& pause();
    void kill();
    bool isActive() const;
    bool isPlaying() const;
    explicit operator bool() const { return isActive(); }

    // Completion protocol of the engine's awaitables (`co_await tween` inside a Task): done once
    // completed or killed, so an awaiter must check that what it touches next is still alive.
    // onDone runs fn then, inside that call; at once when already done.
    bool isDone() const { return !isActive(); }
    void onDone(std::function<void()> fn) const;

    bool operator==(const Tween& o) const {
        return !node_.owner_before(o.node_) && !o.node_.owner_before(node_);
    }

    std::shared_ptr<detail::TweenNode> node() const { return node_.lock(); }

protected:
    std::weak_ptr<detail::TweenNode> node_;
};

}  // namespace engine::tw
