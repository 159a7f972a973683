#pragma once
// Promise<T> / Future<T>: a value delivered later by a callback (SDK, HTTP, popup, button).
//
// - resolve(v) stores the value and runs every onReady callback at once, inside the call, in
//   registration order. A second resolve is ignored.
// - onReady(fn) runs fn at once when the value is already there.
// - Inside an engine::Task, `co_await future` (or a Promise) gives the value; an awaiting task
//   resumes synchronously inside resolve(). A cancelled awaiter is never resumed.
// - Both are cheap shared handles; copies see the same state. T may be void.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
template <class T>
struct FutureState {
    std::optional<T> value;
    std::vector<std::function<void(const T&)>> callbacks;
};
struct VoidFutureState {
    bool done = false;
    std::vector<std::function<void()>> callbacks;
};
[[noreturn]] inline void futureNotReady() {
    std::fprintf(stderr, "engine: Future::value() read before the value was resolved\n");
    std::abort();
}
}  // namespace detail

template <class T>
class Promise;

template <class T>
class Future {
public:
    // A default Future never becomes ready.
    Future() = default;
    static Future resolvedWith(T v) {
        Promise<T> p;
        p.resolve(std::move(v));
        return p.future();
    }

    bool ready() const { return state_ && state_->value.has_value(); }
    // Only after ready(); reading earlier stops the program.
    const T& value() const {
        if (!ready()) detail::futureNotReady();
        return *state_->value;
    }
    void onReady(std::function<void(const T&)> fn) const {
        if (!state_ || !fn) return;
        if (state_->value) {
            fn(*state_->value);
            return;
        }
        state_->callbacks.push_back(std::move(fn));
    }

    // Completion protocol shared by every awaitable of the engine.
    bool isDone() const { return ready(); }
    void onDone(std::function<void()> fn) const {
        if (!fn) return;
        onReady([fn = std::move(fn)](const T&) { fn(); });
    }

private:
    friend class Promise<T>;
    explicit Future(std::shared_ptr<detail::FutureState<T>> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::FutureState<T>> state_;
};

template <class T>
class Promise {
public:
    Promise() : state_(std::make_shared<detail::FutureState<T>>()) {}
    Future<T> future() const { return Future<T>(state_); }
    bool resolved() const { return state_->value.has_value(); }
    void resolve(T v) {
        if (state_->value) return;
        auto keep = state_;  // a callback may drop the last Promise
        keep->value.emplace(std::move(v));
        auto callbacks = std::move(keep->callbacks);
        keep->callbacks.clear();
        for (auto& fn : callbacks) fn(*keep->value);
    }

private:
    std::shared_ptr<detail::FutureState<T>> state_;
};

template <>
class Promise<void>;

template <>
class Future<void> {
public:
    Future() = default;
    static Future resolvedNow();

    bool ready() const { return state_ && state_->done; }
    void onReady(std::function<void()> fn) const {
        if (!state_ || !fn) return;
        if (state_->done) {
            fn();
            return;
        }
        state_->callbacks.push_back(std::move(fn));
    }
    bool isDone() const { return ready(); }
    void onDone(std::function<void()> fn) const { onReady(std::move(fn)); }

private:
    friend class Promise<void>;
    explicit Future(std::shared_ptr<detail::VoidFutureState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::VoidFutureState> state_;
};

template <>
class Promise<void> {
public:
    Promise() : state_(std::make_shared<detail::VoidFutureState>()) {}
    Future<void> future() const { return Future<void>(state_); }
    bool resolved() const { return state_->done; }
    void resolve() {
        if (state_->done) return;
        auto keep = state_;
        keep->done = true;
        auto callbacks = std::move(keep->callbacks);
        keep->callbacks.clear();
        for (auto& fn : callbacks) fn();
    }

private:
    std::shared_ptr<detail::VoidFutureState> state_;
};

inline Future<void> Future<void>::resolvedNow() {
    Promise<void> p;
    p.resolve();
    return p.future();
}

}  // namespace engine
