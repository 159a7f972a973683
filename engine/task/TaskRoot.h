#pragma once
// Engine-internal: the state shared by the chain of coroutines one task::start() launched, and
// the single resume path every awaitable uses. Game code does not include this.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/task/CancelToken.h"

namespace engine::detail {

// Outcome of a launched task; outlives its frame (TaskHandle holds it).
struct TaskStatus {
    bool over = false;
    bool cancelled = false;
    std::vector<std::function<void(bool cancelled)>> onOver;
};

struct TaskRoot {
    std::coroutine_handle<> frame;  // the outermost coroutine, owned
    bool running = false;
    bool cancelRequested = false;
    bool reachedEnd = false;
    CancelToken token;
    uint64_t tokenRegistration = 0;
    std::shared_ptr<TaskStatus> status = std::make_shared<TaskStatus>();
};

// Takes ownership of `frame`, binds it to `token` and runs it to its first suspension.
std::shared_ptr<TaskRoot> launchTask(std::coroutine_handle<> frame, CancelToken token,
                                     std::weak_ptr<TaskRoot>& rootSlot);
// Takes ownership of `frame` and binds it to `token` without running it (run it with resumeTask).
std::shared_ptr<TaskRoot> prepareTask(std::coroutine_handle<> frame, CancelToken token,
                                      std::weak_ptr<TaskRoot>& rootSlot);
// Resumes h (a coroutine of root's chain). Ignored when the task is over.
void resumeTask(const std::weak_ptr<TaskRoot>& root, std::coroutine_handle<> h);
// Destroys the chain at its suspension point (deferred to that point when it is running).
void cancelTask(const std::shared_ptr<TaskRoot>& root);
void cancelAllTasks();
size_t runningTaskCount();

// A pending resumption owned by an awaiter in a suspended frame. The awaiter's destructor
// (run when the frame is destroyed) deactivates it, so a cancelled task is never resumed.
struct ResumeSlot {
    std::weak_ptr<TaskRoot> root;
    std::coroutine_handle<> handle;
    bool active = true;
    bool suspending = false;  // inside await_suspend: a completion now must not resume
    bool firedEarly = false;

    void fire() {
        if (!active) return;
        if (suspending) {
            firedEarly = true;
            return;
        }
        active = false;
        resumeTask(root, handle);
    }
    // The awaited thing was cancelled: cancel this task too.
    void fireCancel() {
        if (!active) return;
        active = false;
        if (auto r = root.lock()) cancelTask(r);
    }
};

// Runs `registerFn(slot)` for an awaiter in await_suspend and returns await_suspend's bool:
// false (do not suspend) when the completion came during registration.
template <class Fn>
bool suspendOn(std::shared_ptr<ResumeSlot>& slot, std::weak_ptr<TaskRoot> root, std::coroutine_handle<> h,
               Fn&& registerFn) {
    slot = std::make_shared<ResumeSlot>();
    slot->root = std::move(root);
    slot->handle = h;
    slot->suspending = true;
    registerFn(slot);
    slot->suspending = false;
    if (slot->firedEarly) {
        slot->active = false;
        return false;
    }
    return true;
}

// Holds a slot and deactivates it when the awaiter dies with its frame.
struct SlotGuard {
    std::shared_ptr<ResumeSlot> slot;
    SlotGuard() = default;
    SlotGuard(SlotGuard&& o) noexcept : slot(std::move(o.slot)) {}
    SlotGuard& operator=(SlotGuard&&) = delete;
    ~SlotGuard() {
        if (slot) slot->active = false;
    }
};

}  // namespace engine::detail
