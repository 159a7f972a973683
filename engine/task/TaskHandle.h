#pragma once
// TaskHandle: the caller's view of a launched task. Copyable; outlives the task.
//
// `co_await handle` inside another task waits for it; when the awaited task is cancelled the
// awaiting task is cancelled too. Cancelling a finished task is a no-op.
#include <functional>
#include <memory>

#include "engine/task/TaskRoot.h"

namespace engine {

class TaskHandle {
public:
    TaskHandle() = default;

    // Finished by running to its end.
    bool done() const { return status_ && status_->over && !status_->cancelled; }
    bool cancelled() const { return status_ && status_->cancelled; }
    // Still suspended somewhere (or running).
    bool running() const { return status_ && !status_->over; }
    void cancel() const {
        if (auto r = root_.lock()) detail::cancelTask(r);
    }
    // fn(cancelled) once the task is over; at once when it already is. Never for an empty handle.
    void onOver(std::function<void(bool cancelled)> fn) const {
        if (!status_ || !fn) return;
        if (status_->over) {
            fn(status_->cancelled);
            return;
        }
        status_->onOver.push_back(std::move(fn));
    }
    // Completion protocol: fn runs when the task finishes by running to its end (not when cancelled).
    bool isDone() const { return done(); }
    void onDone(std::function<void()> fn) const {
        if (!fn) return;
        onOver([fn = std::move(fn)](bool cancelled) {
            if (!cancelled) fn();
        });
    }

    // Engine-internal.
    TaskHandle(std::weak_ptr<detail::TaskRoot> root, std::shared_ptr<detail::TaskStatus> status)
        : root_(std::move(root)), status_(std::move(status)) {}
    const std::shared_ptr<detail::TaskStatus>& status() const { return status_; }

private:
    std::weak_ptr<detail::TaskRoot> root_;
    std::shared_ptr<detail::TaskStatus> status_;
};

}  // namespace engine
