#pragma once
// The fixed phases of a frame, and hooks through which the engine's own systems (tasks, timers,
// tweens, HTTP polling, SDK sims, navigation, animation, ...) join the loop without the core
// knowing them. Within a phase, the core's own work (component hooks) runs first, then hooks in
// ascending `order`, ties in registration order.
#include <cstdint>
#include <functional>

namespace engine {

enum class Phase {
    Begin,        // after time advance and pause events: main-thread queue, HTTP, SDK sims, input
    Start,        // component start()
    Physics,      // fixed steps and trigger events
    UiEvents,     // pointer/keyboard routing, queued widget events
    Update,       // component update(), then per-frame streams
    TaskWaits,    // frame waits, predicate waits, delays
    Timers,       // rx timers and intervals
    Tweens,       // tweens in creation order
    Navigation,   // nav agents
    Animation,    // animators, then particles and trails
    LateUpdate,   // component lateUpdate(), late-frame streams, camera rig
    Render,       // windowed only
    EndOfFrame,   // deferred destroys, pending scene load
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
void drainMainThreadQueue();
size_t pendingMainThreadWork();

}  // namespace engine
