#pragma once
// Subject<T>: a hub that forwards onNext to its subscribers at once, inside the call, in
// subscription order.
//
// - Each notification walks a snapshot of the subscriber list: subscribers added during it start
//   with the next notification; a subscription disposed during it gets no further calls, even
//   within that notification.
// - Re-entrancy: an onNext made inside a subscriber is delivered to all subscribers (nested)
//   before the outer delivery continues with its own, older value.
// - onCompleted() tells the subscribers once; later onNext calls are ignored.
// Copies of a Subject share one hub.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"

namespace engine {

template <class T>
class Subject {
public:
    using OnNext = std::function<void(const T&)>;
    using OnCompleted = std::function<void()>;

    Subject() : st_(std::make_shared<State>()) {}

    // By value: the delivery keeps its own copy even if a subscriber changes the source.
    void onNext(T v = T{}) const {
        auto st = st_;
        if (st->completed) return;
        auto snapshot = st->entries;
        for (auto& e : snapshot)
            if (e->active && e->next) e->next(v);
    }
    void onCompleted() const {
        auto st = st_;
        if (st->completed) return;
        st->completed = true;
        auto snapshot = std::move(st->entries);
        st->entries.clear();
        for (auto& e : snapshot) {
            if (!e->active) continue;
            e->active = false;
            if (e->done) e->done();
        }
    }

    [[nodiscard]] Disposable subscribe(OnNext next, OnCompleted done = {}) const {
        if (st_->completed) {
            if (done) done();
            return Disposable();
        }
        auto e = std::make_shared<Entry>();
        e->next = std::move(next);
        e->done = std::move(done);
        st_->entries.push_back(e);
        std::weak_ptr<State> ws = st_;
        std::weak_ptr<Entry> we = e;
        return Disposable([ws, we] {
            auto e = we.lock();
            if (!e) return;
            e->active = false;
            if (auto s = ws.lock()) {
                auto& v = s->entries;
                for (size_t i = 0; i < v.size(); ++i)
                    if (v[i] == e) {
                        v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                        break;
                    }
            }
        });
    }

    Observable<T> asObservable() const {
        auto self = *this;
        return Observable<T>(
            [self](OnNext n, OnCompleted d) { return self.subscribe(std::move(n), std::move(d)); });
    }
    size_t observerCount() const { return st_->entries.size(); }
    bool hasObservers() const { return !st_->entries.empty(); }
    bool completed() const { return st_->completed; }

private:
    struct Entry {
        OnNext next;
        OnCompleted done;
        bool active = true;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        bool completed = false;
    };
    std::shared_ptr<State> st_;
};

}  // namespace engine
