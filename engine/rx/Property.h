#pragma once
// Property<T>: an observable value (T needs ==).
//
// - set(v) notifies only when v != value(), at once, inside the call, with Subject's snapshot and
//   re-entrancy rules: a set made by a subscriber is delivered to all subscribers (nested) before
//   the outer delivery continues with its own, older value.
// - subscribe(f) calls f(current) at once, then on every change; subscribeSkipCurrent(f) only on
//   changes.
// - Not copyable; observables made from it keep its state alive.
#include <memory>
#include <utility>

#include "engine/rx/Subject.h"

namespace engine {

template <class T>
class Property {
public:
    using OnNext = std::function<void(const T&)>;

    Property() : st_(std::make_shared<State>()) {}
    explicit Property(T initial) : st_(std::make_shared<State>()) { st_->value = std::move(initial); }
    Property(Property&&) noexcept = default;
    Property& operator=(Property&&) noexcept = default;
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    const T& value() const { return st_->value; }
    void set(T v) {
        if (v == st_->value) return;
        forceSet(std::move(v));
    }
    // Stores and notifies even when the value is unchanged.
    void forceSet(T v) {
        auto st = st_;
        st->value = std::move(v);
        st->changed.onNext(st->value);  // Subject::onNext copies
    }

    [[nodiscard]] Disposable subscribe(OnNext f) const { return subscribeTo(st_, std::move(f)); }
    [[nodiscard]] Disposable subscribeSkipCurrent(OnNext f) const {
        return st_->changed.subscribe(std::move(f));
    }

    // Emits the current value on subscribe, then changes.
    Observable<T> asObservable() const {
        auto st = st_;
        return Observable<T>([st](OnNext n, std::function<void()>) { return subscribeTo(st, std::move(n)); });
    }
    // Changes only.
    Observable<T> changes() const { return st_->changed.asObservable(); }

private:
    struct State {
        T value{};
        Subject<T> changed;
    };
    static Disposable subscribeTo(const std::shared_ptr<State>& st, OnNext f) {
        // Subscribed before the first call, so a set made inside f(current) reaches f too.
        Disposable d = st->changed.subscribe(f);
        T current = st->value;
        if (f) f(current);
        return d;
    }
    std::shared_ptr<State> st_;
};

}  // namespace engine
