#pragma once
// Task<T>: a main-thread C++20 coroutine (T may be void).
//
// - task::start(task, token) runs it synchronously, inside the call, up to its first real
//   suspension, and returns a TaskHandle. `co_await otherTask` does the same for the inner task.
//   Awaiting something already complete continues without suspending.
// - Inside a Task you may co_await: another Task<U> (gives U), a TaskHandle, a Future<U> or
//   Promise<U> (gives U), a SceneLoad, anything with `bool isDone() const` and
//   `void onDone(std::function<void()>)` (tweens), and the waits of Waits.h.
// - Cancellation: when the token (a CancelToken or a Lifetime) fires, the whole chain is destroyed
//   at its suspension point without resuming: only destructors run. If it fires while the task
//   is running, the task is destroyed at its next suspension.
// - Completions resume synchronously: resolving a promise resumes its awaiter inside resolve().
// - A task started without a token runs to its end; capture weak handles (Ref, weak_ptr) in it.
// - Results are values; a task never throws (an escaping exception terminates).
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Lifetime.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Promise.h"
#include "engine/task/TaskHandle.h"
#include "engine/task/TaskRoot.h"

namespace engine {

template <class T = void>
class Task;

// Anything that reports its completion: co_await-able inside a Task (gives void).
template <class X>
concept Completable = requires(const X& x) {
    { x.isDone() } -> std::convertible_to<bool>;
    x.onDone(std::function<void()>{});
};

template <class A>
concept DirectAwaiter = requires(A& a) {
    { a.await_ready() } -> std::convertible_to<bool>;
};

namespace detail {

template <class X>
struct CompletableAwaiter {
    X what;
    SlotGuard guard;
    bool await_ready() const { return what.isDone(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return suspendOn(guard.slot, h.promise().root, h,
                         [&](const std::shared_ptr<ResumeSlot>& s) { what.onDone([s] { s->fire(); }); });
    }
    void await_resume() const {}
};

template <class U>
struct FutureAwaiter {
    Future<U> future;
    SlotGuard guard;
    bool await_ready() const { return future.ready(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return suspendOn(guard.slot, h.promise().root, h,
                         [&](const std::shared_ptr<ResumeSlot>& s) { future.onDone([s] { s->fire(); }); });
    }
    U await_resume() const {
        if constexpr (!std::is_void_v<U>) return future.value();
    }
};

struct HandleAwaiter {
    TaskHandle handle;
    SlotGuard guard;
    bool await_ready() const { return handle.done(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return suspendOn(guard.slot, h.promise().root, h, [&](const std::shared_ptr<ResumeSlot>& s) {
            auto st = handle.status();
            if (!st) return;  // an empty handle never finishes
            if (st->over) {
                s->fireCancel();  // over but not done: it was cancelled
                return;
            }
            st->onOver.push_back([s](bool cancelled) {
                if (cancelled)
                    s->fireCancel();
                else
                    s->fire();
            });
        });
    }
    void await_resume() const {}
};

struct PromiseBase {
    std::weak_ptr<TaskRoot> root;
    std::coroutine_handle<> continuation;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto& p = h.promise();
            if (p.continuation) return p.continuation;
            if (auto r = p.root.lock()) r->reachedEnd = true;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { std::terminate(); }

    template <class U>
    auto await_transform(Task<U>&& t);
    template <class U>
    auto await_transform(Task<U>& t);
    HandleAwaiter await_transform(TaskHandle h) { return HandleAwaiter{std::move(h), {}}; }
    template <class U>
    FutureAwaiter<U> await_transform(Future<U> f) {
        return FutureAwaiter<U>{std::move(f), {}};
    }
    template <class U>
    FutureAwaiter<U> await_transform(const Promise<U>& p) {
        return FutureAwaiter<U>{p.future(), {}};
    }
    template <class X>
    requires(Completable<std::decay_t<X>> &&
             !DirectAwaiter<std::decay_t<X>>) CompletableAwaiter<std::decay_t<X>> await_transform(X&& x) {
        return CompletableAwaiter<std::decay_t<X>>{std::forward<X>(x), {}};
    }
    template <class A>
    requires DirectAwaiter<std::remove_reference_t<A>> A && await_transform(A&& a) {
        return std::forward<A>(a);
    }
};

template <class T>
struct TaskPromise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <class V>
    void return_value(V&& v) {
        value.emplace(std::forward<V>(v));
    }
};

template <>
struct TaskPromise<void> : PromiseBase {
    Task<void> get_return_object();
    void return_void() {}
};

template <class U>
struct TaskAwaiter {
    std::coroutine_handle<TaskPromise<U>> child;
    bool await_ready() const { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
        child.promise().root = parent.promise().root;
        child.promise().continuation = parent;
        return child;  // runs the child synchronously up to its first suspension
    }
    U await_resume() {
        if constexpr (!std::is_void_v<U>) return std::move(*child.promise().value);
    }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    // Engine-internal: gives up the frame.
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
template <class U>
auto PromiseBase::await_transform(Task<U>&& t) {
    // The awaiter owns the child frame: destroying this frame destroys the child's too.
    struct Owning : TaskAwaiter<U> {
        Task<U> owner;
    };
    Owning a;
    a.owner = std::move(t);
    auto h = a.owner.release();
    a.child = h;
    a.owner = Task<U>(h);
    return a;
}
template <class U>
auto PromiseBase::await_transform(Task<U>& t) {
    return await_transform(std::move(t));
}
}  // namespace detail

namespace task {

// Launches `t` bound to `token` (a CancelToken or a Lifetime; default: never cancelled). A token
// that already fired means the task never runs.
template <class T>
TaskHandle start(Task<T> t, CancelToken token = {}) {
    auto h = t.release();
    if (!h) return {};
    if (token.cancelled()) {
        h.destroy();
        auto st = std::make_shared<detail::TaskStatus>();
        st->over = st->cancelled = true;
        return TaskHandle({}, st);
    }
    auto root = detail::launchTask(h, std::move(token), h.promise().root);
    return TaskHandle(root, root->status);
}

}  // namespace task

// Found by Component::startRoutine through argument-dependent lookup.
template <class T>
TaskHandle startOwnedTask(Task<T> t, Lifetime owner) {
    return task::start(std::move(t), CancelToken(std::move(owner)));
}

}  // namespace engine

#include "engine/task/Waits.h"
