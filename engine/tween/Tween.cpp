/*
 * Implements the handle: each call locks the weak pointer for its own duration and works on the
 * node's fields, doing nothing if the node is gone. Options are stored for the node to read when
 * it advances, while play and pause set the flags that the manager's tick checks. Nested nodes
 * ignore play and pause because their sequence drives them.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine::tw {

Tween& Tween::ease(Ease e) {
    if (auto n = node_.lock()) n->ease = e;
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    if (auto n = node_.lock()) {
        // Any negative count is stored as -1, meaning endless; 0 is kept, and cycleCount treats it
        // as one cycle.
        n->loops = count < 0 ? -1 : count;
        n->loopType = type;
        if (n->infinite() && n->nested) n->loops = 1;  // a sequence cannot end otherwise
    }
    return *this;
}

Tween& Tween::relative(bool on) {
    if (auto n = node_.lock()) n->isRelative = on;
    return *this;
}

Tween& Tween::speedBased(bool on) {
    if (auto n = node_.lock(); n && !n->nested) n->isSpeedBased = on;
    return *this;
}

Tween& Tween::delay(double seconds) {
    if (auto n = node_.lock()) n->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::unscaled(bool on) {
    if (auto n = node_.lock()) n->clock = on ? Clock::Unscaled : Clock::Scaled;
    return *this;
}

Tween& Tween::paused() {
    if (auto n = node_.lock(); n && !n->nested) n->paused = true;
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
    if (auto n = node_.lock()) n->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (auto n = node_.lock()) n->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::bindTo(const Lifetime& lifetime) {
    if (auto n = node_.lock()) n->bindTo(lifetime);
    return *this;
}

Tween& Tween::setTarget(const void* target) {
    if (auto n = node_.lock()) n->target = target;
    return *this;
}

Tween& Tween::play() {
    auto n = node_.lock();
    if (!n || n->done() || n->nested) return *this;
    if (n->paused || !n->played) {
        // Tick skips a node armed in the current frame, so a resumed tween moves again from the
        // next frame. Calling play on a tween already playing skips this block and costs it no
        // frame.
        if (n->paused) n->armFrame = Time::frame();
        n->paused = false;
        n->played = true;
    }
    return *this;
}

Tween& Tween::pause() {
    if (auto n = node_.lock(); n && !n->done() && !n->nested) n->paused = true;
    return *this;
}

void Tween::kill() {
    if (auto n = node_.lock()) n->kill();
}

bool Tween::isActive() const {
    auto n = node_.lock();
    return n && !n->done();
}

void Tween::onDone(std::function<void()> fn) const {
    if (!fn) return;
    auto n = node_.lock();
    // An expired pointer counts as done, so awaiting an empty handle continues at once instead of
    // waiting forever.
    if (!n || n->done()) {
        fn();
        return;
    }
    n->addEndListener(std::move(fn));
}

bool Tween::isPlaying() const {
    auto n = node_.lock();
    return n && !n->done() && !n->paused;
}

}  // namespace engine::tw
