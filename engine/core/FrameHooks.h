#pragma once
// The fixed phases of a frame, and hooks through which the engine's own systems (tasks, timers,
// tweens, HTTP polling, SDK sims, navigation, animation, ...) join the loop without the core
// knowing them. Within a phase, the core's own work (component hooks) runs first, then hooks in
// ascending `order`, ties in registration order.
#include <cstdint>
#include <functional>

#include "engine/core/Lifetime.h"

namespace engine {

enum class Phase {
    Begin,       // after time advance and pause events: main-thread queue, HTTP, SDK sims, input
    Start,       // component start()
    Physics,     // fixed steps and trigger events
    UiEvents,    // pointer/keyboard routing, queued widget events
    Update,      // component update(), then per-frame streams
    TaskWaits,   // frame waits, predicate waits, delays
    Timers,      // rx timers and intervals
    Tweens,      // tweens in creation order
    Navigation,  // nav agents
    Animation,   // animators, then particles and trails
    LateUpdate,  // component lateUpdate(), late-frame streams, camera rig
    Render,      // drawing; hooks run in both modes, so a renderer registers them only when windowed
    EndOfFrame,  // deferred destroys, pending scene load
};

using HookId = uint64_t;

HookId addFrameHook(Phase phase, int order, std::function<void()> fn);
void removeFrameHook(HookId id);
// Runs the hooks of one phase (called by the frame loop).
void runFrameHooks(Phase phase);

// Work posted from anywhere (HTTP completions, SDK events) runs at the start of a later frame, in
// the Begin phase, in posting order. Something posted while the queue drains waits for the next
// frame.
void postToMainThread(std::function<void()> fn);
// The same, dropped without running when `owner` has ended by the time it is due.
void postToMainThread(std::function<void()> fn, const Lifetime& owner);
void drainMainThreadQueue();
size_t pendingMainThreadWork();
// Drops queued main-thread work without running it (end of an App run).
void clearMainThreadQueue();

// Called when an App run ends, after every scene has been destroyed: engine systems drop what
// they still hold (tasks without a lifetime, timers, tweens). Hooks stay registered.
void addResetHook(std::function<void()> fn);
void runResetHooks();

}  // namespace engine
