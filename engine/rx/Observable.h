#pragma once
// Observable<T>: a stream of values. subscribe(onNext, onCompleted) returns a Disposable.
// Operators build new observables; each subscription gets its own operator state. There is no
// error channel and nothing here throws.
//
//   where(pred)            values for which pred is true
//   select(f)              f(value)
//   skip(n) / take(n)      drop the first n / pass n then complete
//   first() / firstWhere   take(1) / where(pred).take(1)
//   distinctUntilChanged   drops a value equal to the previous one
//   throttleFirst(s, clk)  passes a value, then drops values for s seconds (elapsed >= s - 1e-6
//                          lets the next one through); default clock Unscaled
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Time.h"
#include "engine/rx/Disposable.h"

namespace engine {

template <class T>
class Observable {
public:
    using OnNext = std::function<void(const T&)>;
    using OnCompleted = std::function<void()>;
    using SubscribeFn = std::function<Disposable(OnNext, OnCompleted)>;

    // An observable that never emits.
    Observable() = default;
    explicit Observable(SubscribeFn fn) : fn_(std::make_shared<SubscribeFn>(std::move(fn))) {}

    [[nodiscard]] Disposable subscribe(OnNext onNext, OnCompleted onCompleted = {}) const {
        if (!fn_ || !*fn_) return Disposable();
        return (*fn_)(std::move(onNext), std::move(onCompleted));
    }

    template <class Pred>
    Observable<T> where(Pred pred) const {
        auto src = *this;
        return Observable<T>([src, pred](OnNext next, OnCompleted done) {
            return src.subscribe(
                [pred, next](const T& v) {
                    if (pred(v)) next(v);
                },
                std::move(done));
        });
    }

    template <class F, class U = std::decay_t<std::invoke_result_t<F, const T&>>>
    Observable<U> select(F f) const {
        auto src = *this;
        return Observable<U>([src, f](std::function<void(const U&)> next, OnCompleted done) {
            return src.subscribe([f, next](const T& v) { next(f(v)); }, std::move(done));
        });
    }

    Observable<T> skip(int n) const {
        auto src = *this;
        return Observable<T>([src, n](OnNext next, OnCompleted done) {
            auto left = std::make_shared<int>(n);
            return src.subscribe(
                [left, next](const T& v) {
                    if (*left > 0) {
                        --*left;
                        return;
                    }
                    next(v);
                },
                std::move(done));
        });
    }

    Observable<T> take(int n) const {
        auto src = *this;
        return Observable<T>([src, n](OnNext next, OnCompleted done) -> Disposable {
            if (n <= 0) {
                if (done) done();
                return Disposable();
            }
            struct State {
                int left;
                bool finished = false;  // no more values
                Disposable upstream;
            };
            auto st = std::make_shared<State>();
            st->left = n;
            std::weak_ptr<State> weak = st;
            Disposable up = src.subscribe(
                [weak, next, done](const T& v) {
                    auto s = weak.lock();
                    if (!s || s->finished) return;
                    const bool last = --s->left <= 0;
                    if (last) s->finished = true;  // a re-entrant value is dropped
                    next(v);
                    if (last) {
                        s->upstream.dispose();
                        if (done) done();
                    }
                },
                [weak, done] {
                    auto s = weak.lock();
                    if (!s || s->finished) return;
                    s->finished = true;
                    s->upstream.dispose();
                    if (done) done();
                });
            if (st->finished)
                up.dispose();  // finished while subscribing (a synchronous current value)
            else
                st->upstream = std::move(up);
            return Disposable([st] {
                st->finished = true;
                st->upstream.dispose();
            });
        });
    }

    Observable<T> first() const { return take(1); }
    template <class Pred>
    Observable<T> firstWhere(Pred pred) const {
        return where(std::move(pred)).take(1);
    }

    Observable<T> distinctUntilChanged() const {
        auto src = *this;
        return Observable<T>([src](OnNext next, OnCompleted done) {
            auto last = std::make_shared<std::optional<T>>();
            return src.subscribe(
                [last, next](const T& v) {
                    if (*last && **last == v) return;
                    *last = v;
                    next(v);
                },
                std::move(done));
        });
    }

    Observable<T> throttleFirst(double seconds, Clock clock = Clock::Unscaled) const {
        auto src = *this;
        return Observable<T>([src, seconds, clock](OnNext next, OnCompleted done) {
            auto last = std::make_shared<std::optional<double>>();
            return src.subscribe(
                [last, next, seconds, clock](const T& v) {
                    const double now = Time::now(clock);
                    if (*last && now - **last < seconds - 1e-6) return;
                    *last = now;
                    next(v);
                },
                std::move(done));
        });
    }

private:
    std::shared_ptr<SubscribeFn> fn_;
};

}  // namespace engine
