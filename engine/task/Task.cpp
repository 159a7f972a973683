/*
 * Runs launched coroutines and ends them. prepareTask registers a TaskRoot for the outermost
 * frame, and the registry keeps it alive while the task is suspended. resumeTask continues the
 * task until it suspends, then calls endTask if it finished or was cancelled meanwhile; endTask
 * destroys the frame, notifies onOver callbacks and unregisters the root. Frame waits are polled
 * once per frame, and whenAll and whenAny run their tasks as separate roots that report back
 * through onOver.
 */
#include "engine/task/Task.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::detail {
namespace {

// Never destroyed: frames of tasks still running at exit stay reachable instead of being freed
// after the statics their locals may use.
std::unordered_map<TaskRoot*, std::shared_ptr<TaskRoot>>& registry() {
    static auto* r = new std::unordered_map<TaskRoot*, std::shared_ptr<TaskRoot>>;
    return *r;
}

struct FrameWait {
    std::shared_ptr<ResumeSlot> slot;
    std::function<bool()> ready;
    int64_t frame;
};
std::vector<FrameWait>& waits() {
    static auto* w = new std::vector<FrameWait>;
    return *w;
}

void runWaits() {
    auto& list = waits();
    const int64_t frame = Time::frame();
    // Waits added while we run belong to this frame and are looked at from the next one.
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].slot->active || list[i].frame >= frame) continue;
        auto fn = list[i].ready;  // copies: resuming may grow the list
        if (!fn()) continue;
        auto slot = list[i].slot;
        slot->fire();
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const FrameWait& w) { return !w.slot->active; }),
               list.end());
}

void ensureHooks() {
    static bool done = false;
    if (done) return;
    done = true;
    addFrameHook(Phase::TaskWaits, frameOrder::TaskWaits, runWaits);
    // Tasks go first, so that waits added by their destructors or onOver callbacks are dropped by
    // the clear too.
    addResetHook([] {
        cancelAllTasks();
        waits().clear();
    });
}

void notifyOver(const std::shared_ptr<TaskRoot>& r, bool cancelled) {
    auto st = r->status;
    st->over = true;
    st->cancelled = cancelled;
    auto callbacks = std::move(st->onOver);
    st->onOver.clear();
    for (auto& fn : callbacks) fn(cancelled);
}

// The caller must hold its own shared_ptr behind r, since destroying the frame and erasing the
// registry entry can drop the other owners.
void endTask(const std::shared_ptr<TaskRoot>& r, bool cancelled) {
    r->token.removeOnCancel(r->tokenRegistration);
    r->tokenRegistration = 0;
    auto frame = std::exchange(r->frame, {});
    r->status->over = true;  // seen as over while its frame's destructors run
    r->status->cancelled = cancelled;
    if (frame) frame.destroy();
    notifyOver(r, cancelled);
    registry().erase(r.get());
}

}  // namespace

std::shared_ptr<TaskRoot> prepareTask(std::coroutine_handle<> frame, CancelToken token,
                                      std::weak_ptr<TaskRoot>& rootSlot) {
    ensureHooks();
    auto root = std::make_shared<TaskRoot>();
    root->frame = frame;
    rootSlot = root;
    registry()[root.get()] = root;
    if (token.canBeCancelled()) {
        // Weak, so that a long-lived token does not keep the root of a finished task alive.
        std::weak_ptr<TaskRoot> weak = root;
        root->token = token;
        root->tokenRegistration = token.onCancel([weak] {
            if (auto r = weak.lock()) cancelTask(r);
        });
    }
    return root;
}

std::shared_ptr<TaskRoot> launchTask(std::coroutine_handle<> frame, CancelToken token,
                                     std::weak_ptr<TaskRoot>& rootSlot) {
    auto root = prepareTask(frame, std::move(token), rootSlot);
    // The task may finish in here and destroy the frame that holds rootSlot, so rootSlot must not
    // be used afterwards.
    resumeTask(root, frame);
    return root;
}

// h may be the frame of an awaited inner task, while endTask destroys r->frame, the outermost one,
// whose awaiters own the inner frames.
void resumeTask(const std::weak_ptr<TaskRoot>& weak, std::coroutine_handle<> h) {
    auto r = weak.lock();
    if (!r || r->status->over || !h) return;
    if (r->running) {
        log::error("task: a running task was asked to resume itself; ignored");
        return;
    }
    r->running = true;
    h.resume();
    r->running = false;
    // Tested before cancelRequested: a task cancelled during its last stretch that still reaches
    // its end counts as finished, not cancelled.
    if (r->reachedEnd)
        endTask(r, false);
    else if (r->cancelRequested)
        endTask(r, true);
}

void cancelTask(const std::shared_ptr<TaskRoot>& r) {
    if (r->status->over) return;
    // An executing frame cannot be destroyed, so the request is left for resumeTask to carry out
    // once h.resume() returns.
    if (r->running) {
        r->cancelRequested = true;
        return;
    }
    auto keep = r;
    endTask(keep, true);
}

void cancelAllTasks() {
    // Cancelling can start new tasks, and a running task only records the request, so the registry
    // may refill or never empty; the round limit guarantees an end. Each round walks a copy
    // because endTask erases entries.
    for (int round = 0; round < 8 && !registry().empty(); ++round) {
        std::vector<std::shared_ptr<TaskRoot>> all;
        for (auto& [k, v] : registry()) all.push_back(v);
        for (auto& r : all) cancelTask(r);
    }
}

size_t runningTaskCount() {
    return registry().size();
}

void addFrameWait(std::shared_ptr<ResumeSlot> slot, std::function<bool()> ready) {
    ensureHooks();
    waits().push_back(FrameWait{std::move(slot), std::move(ready), Time::frame()});
}

size_t pendingFrameWaits() {
    size_t n = 0;
    for (auto& w : waits())
        if (w.slot->active) ++n;
    return n;
}

// ---- whenAll / whenAny -----------------------------------------------------------------------

ChildGroup::~ChildGroup() {
    cancelAll();
}

void ChildGroup::cancelAll() {
    // Taken out first: cancelling a child runs its onOver callback, which may call cancelAll again
    // and must then find an empty list.
    auto list = std::move(roots);
    roots.clear();
    for (auto& r : list)
        if (!r->status->over) cancelTask(r);
}

WhenAwaiter::WhenAwaiter(std::vector<Task<void>> t, bool isAny) : tasks(std::move(t)), any(isAny) {}

bool WhenAwaiter::await_suspend(std::coroutine_handle<> h, std::weak_ptr<TaskRoot> root) {
    return suspendOn(guard.slot, std::move(root), h, [&](const std::shared_ptr<ResumeSlot>& s) {
        remaining = tasks.size();
        auto settled = std::make_shared<bool>(false);
        std::weak_ptr<bool> alive = this->alive;
        for (size_t i = 0; i < tasks.size(); ++i) {
            auto handle = tasks[i].release();
            auto r = prepareTask(handle, {}, handle.promise().root);
            children.roots.push_back(r);
            r->status->onOver.push_back([this, i, s, settled, alive](bool cancelled) {
                // The captured this is a raw pointer, so alive tells whether the awaiter still
                // exists. settled lets the first deciding outcome win, because cancelAll below
                // re-enters this callback for the siblings.
                if (alive.expired() || *settled) return;
                // One cancelled child decides the wait in both modes, even if other whenAny
                // children could still finish.
                if (cancelled) {
                    *settled = true;
                    children.cancelAll();
                    s->fireCancel();
                    return;
                }
                if (any) {
                    *settled = true;
                    winner = i;
                    children.cancelAll();
                    s->fire();
                    return;
                }
                if (--remaining == 0) {
                    *settled = true;
                    s->fire();
                }
            });
        }
        tasks.clear();
        // A copy, because cancelAll empties children.roots during the loop. If the first of three
        // whenAny tasks finishes synchronously, winner is 0 and the other two are destroyed
        // without ever running.
        std::vector<std::shared_ptr<TaskRoot>> toRun = children.roots;
        for (auto& r : toRun) {
            if (*settled) break;
            resumeTask(r, r->frame);
        }
    });
}

}  // namespace engine::detail

namespace engine::task {
// Nothing runs yet: the awaiter owns the tasks and starts them when it is co_awaited.
detail::WhenAwaiter whenAll(std::vector<Task<void>> tasks) {
    return detail::WhenAwaiter(std::move(tasks), false);
}
detail::WhenAwaiter whenAny(std::vector<Task<void>> tasks) {
    return detail::WhenAwaiter(std::move(tasks), true);
}
}  // namespace engine::task
