#pragma once
// Handle to a sequence: a timeline of tweens and callbacks that starts only at play().
//
//   append(t)           after everything placed so far
//   join(t)             at the start of the last thing appended, joined or inserted
//   insert(time, t)     at a fixed time
//   appendInterval(s)   extends the timeline by s
//   appendCallback(fn)  at the current end; insertCallback(time, fn) at a fixed time
//
// Building is only possible before the first evaluation. The sequence's ease (Linear unless set)
// maps its normalised time; loops repeat the whole timeline (Incremental counts as Restart).
// Debug builds warn about a sequence neither played nor killed by the end of the frame that
// built it.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine::tw {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::TweenNode> node) : Tween(std::move(node)) {}

    Sequence& append(const Tween& t);
    Sequence& join(const Tween& t);
    Sequence& insert(double time, const Tween& t);
    Sequence& appendInterval(double seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(double time, std::function<void()> fn);

    // The options and controls of Tween, returning the sequence for chaining.
    Sequence& ease(Ease e) { return static_cast<Sequence&>(Tween::ease(e)); }
    Sequence& loops(int n, LoopType type = LoopType::Restart) {
        return static_cast<Sequence&>(Tween::loops(n, type));
    }
    Sequence& delay(double seconds) { return static_cast<Sequence&>(Tween::delay(seconds)); }
    Sequence& unscaled(bool on = true) { return static_cast<Sequence&>(Tween::unscaled(on)); }
    Sequence& onUpdate(std::function<void()> fn) {
        return static_cast<Sequence&>(Tween::onUpdate(std::move(fn)));
    }
    Sequence& onComplete(std::function<void()> fn) {
        return static_cast<Sequence&>(Tween::onComplete(std::move(fn)));
    }
    Sequence& bindTo(const Lifetime& lifetime) { return static_cast<Sequence&>(Tween::bindTo(lifetime)); }
    Sequence& setTarget(const void* target) { return static_cast<Sequence&>(Tween::setTarget(target)); }
    Sequence& play() { return static_cast<Sequence&>(Tween::play()); }
    Sequence& pause() { return static_cast<Sequence&>(Tween::pause()); }

    // The timeline's length so far (one cycle, without the delay).
    double duration() const;
};

}  // namespace engine::tw
