#pragma once
// Waits for tasks. All of them are looked at in the TaskWaits phase, in registration order, and
// never in the frame they were registered in:
//   nextFrame()           resumes in the next frame
//   frames(n)             resumes n frames later (n <= 0: no suspension)
//   delay(s, clock)       resumes in the first frame with elapsed >= s - 1e-6 on that clock
//                         (default scaled: frozen at time scale 0)
//   waitUntil(pred)       pred is checked at once, then once per frame (also at time scale 0)
//   waitWhile(pred)       the same with the predicate negated
//   never()               never resumes (ends only by cancellation)
//   whenAll(tasks...)     runs every task at once (synchronously to their first waits) and
//                         resumes when all have finished
//   whenAny(tasks...)     resumes when the first finishes (gives its index); the others are cancelled
// Child tasks of whenAll/whenAny end with the awaiting task; if one is cancelled, so is it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/task/Task.h"
#include "engine/task/TaskRoot.h"

namespace engine {

namespace detail {

// Registers a check in the TaskWaits list; `ready` is called once per frame from the frame after
// registration until it returns true, then the slot fires.
void addFrameWait(std::shared_ptr<ResumeSlot> slot, std::function<bool()> ready);
size_t pendingFrameWaits();

struct FrameWaitAwaiter {
    std::function<bool()> ready;  // called per frame
    bool readyNow = false;
    SlotGuard guard;
    bool await_ready() const { return readyNow; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return suspendOn(guard.slot, h.promise().root, h,
                         [&](const std::shared_ptr<ResumeSlot>& s) { addFrameWait(s, std::move(ready)); });
    }
    void await_resume() const {}
};

struct NeverAwaiter {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<>) const {}
    void await_resume() const {}
};

// Children launched by whenAll/whenAny, cancelled when the awaiter dies with its frame.
struct ChildGroup {
    std::vector<std::shared_ptr<TaskRoot>> roots;
    std::vector<std::shared_ptr<TaskStatus>> statuses;
    ChildGroup() = default;
    ChildGroup(ChildGroup&&) = default;
    ~ChildGroup();
    void cancelAll();
};

struct WhenAwaiter {
    std::vector<Task<void>> tasks;
    bool any = false;
    size_t winner = 0;
    size_t remaining = 0;
    bool finishedSync = false;
    ChildGroup children;
    SlotGuard guard;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    WhenAwaiter(std::vector<Task<void>> t, bool isAny);
    WhenAwaiter(WhenAwaiter&&) = default;
    bool await_ready() const { return tasks.empty(); }
    bool await_suspend(std::coroutine_handle<> h, std::weak_ptr<TaskRoot> root);
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return await_suspend(std::coroutine_handle<>(h), h.promise().root);
    }
    size_t await_resume() const { return winner; }
};

}  // namespace detail

namespace task {

inline detail::FrameWaitAwaiter nextFrame() {
    return detail::FrameWaitAwaiter{[] { return true; }, false, {}};
}

inline detail::FrameWaitAwaiter frames(int n) {
    auto left = std::make_shared<int>(n);
    return detail::FrameWaitAwaiter{[left] { return --*left <= 0; }, n <= 0, {}};
}

inline detail::FrameWaitAwaiter delay(double seconds, Clock clock = Clock::Scaled) {
    const double start = Time::now(clock);
    return detail::FrameWaitAwaiter{[=] { return Time::now(clock) - start >= seconds - 1e-6; }, false, {}};
}

inline detail::FrameWaitAwaiter waitUntil(std::function<bool()> pred) {
    const bool now = pred && pred();
    return detail::FrameWaitAwaiter{[pred = std::move(pred)] { return pred && pred(); }, now, {}};
}

inline detail::FrameWaitAwaiter waitWhile(std::function<bool()> pred) {
    const bool now = !(pred && pred());
    return detail::FrameWaitAwaiter{[pred = std::move(pred)] { return !(pred && pred()); }, now, {}};
}

inline detail::NeverAwaiter never() {
    return {};
}

detail::WhenAwaiter whenAll(std::vector<Task<void>> tasks);
detail::WhenAwaiter whenAny(std::vector<Task<void>> tasks);

template <class... Ts>
detail::WhenAwaiter whenAll(Task<void>&& first, Ts&&... rest) {
    std::vector<Task<void>> v;
    v.push_back(std::move(first));
    (v.push_back(std::move(rest)), ...);
    return whenAll(std::move(v));
}
template <class... Ts>
detail::WhenAwaiter whenAny(Task<void>&& first, Ts&&... rest) {
    std::vector<Task<void>> v;
    v.push_back(std::move(first));
    (v.push_back(std::move(rest)), ...);
    return whenAny(std::move(v));
}

}  // namespace task
}  // namespace engine
