#pragma once
// A widget event. Listeners run in subscription order; one added during a delivery starts with the
// next one; one removed during a delivery gets no further calls. A listener bound to a lifetime
// is dropped when it ends and never runs afterwards, even for an event already being delivered.
// asObservable() is the same event as an rx stream (its subscriptions are listeners too, so
// removeAllListeners cuts them as well); it is safe to keep after the widget is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"

namespace engine {

template <class... Args>
class UiSignal {
public:
    using Fn = std::function<void(Args...)>;
    // The stream's value: Unit for no arguments, else the single argument's type.
    using Value = std::tuple_element_t<0, std::tuple<Args..., Unit>>;

    UiSignal() = default;
    UiSignal(const UiSignal&) = delete;
    UiSignal& operator=(const UiSignal&) = delete;
    ~UiSignal() { removeAllListeners(); }

    // Returns an id for removeListener.
    uint64_t addListener(Fn fn, Lifetime lifetime = {}) { return impl_->add(std::move(fn), lifetime); }
    void removeListener(uint64_t id) { impl_->remove(id); }
    void removeAllListeners() { impl_->clear(); }
    size_t listenerCount() const { return impl_->count(); }
    void invoke(Args... args) {
        auto keep = impl_;  // a listener may destroy the widget
        keep->invoke(args...);
    }

    Observable<Value> asObservable() const {
        std::weak_ptr<Impl> weak = impl_;
        return Observable<Value>([weak](typename Observable<Value>::OnNext next, auto) -> Disposable {
            auto impl = weak.lock();
            if (!impl) return Disposable();
            const uint64_t id = impl->add([next](Args... a) { next(pick(a...)); }, {});
            return Disposable([weak, id] {
                if (auto p = weak.lock()) p->remove(id);
            });
        });
    }

private:
    static Value pick() { return Value{}; }
    template <class A>
    static Value pick(const A& a) {
        return a;
    }

    struct Listener {
        uint64_t id = 0;
        Fn fn;
        Lifetime lifetime;
        uint64_t endHook = 0;
    };
    struct Impl {
        std::vector<std::shared_ptr<Listener>> listeners;
        uint64_t nextId = 1;

        uint64_t add(Fn fn, Lifetime lifetime) {
            auto l = std::make_shared<Listener>();
            l->id = nextId++;
            l->fn = std::move(fn);
            l->lifetime = lifetime;
            std::weak_ptr<Listener> weak = l;
            l->endHook = lifetime.onEnd([weak] {
                if (auto p = weak.lock()) p->fn = nullptr;
            });
            listeners.push_back(std::move(l));
            return listeners.back()->id;
        }
        static void drop(Listener& l) {
            l.fn = nullptr;
            l.lifetime.removeOnEnd(l.endHook);
            l.endHook = 0;
        }
        void remove(uint64_t id) {
            for (auto& l : listeners)
                if (l->id == id) drop(*l);
            std::erase_if(listeners, [](const auto& l) { return !l->fn; });
        }
        void clear() {
            for (auto& l : listeners) drop(*l);
            listeners.clear();
        }
        size_t count() const {
            size_t n = 0;
            for (const auto& l : listeners) n += l->fn && l->lifetime.alive() ? 1 : 0;
            return n;
        }
        void invoke(Args... args) {
            auto snapshot = listeners;
            for (auto& l : snapshot)
                if (l->fn && l->lifetime.alive()) {
                    auto fn = l->fn;  // the listener may remove itself
                    fn(args...);
                }
            std::erase_if(listeners, [](const auto& l) { return !l->fn || !l->lifetime.alive(); });
        }
    };
    std::shared_ptr<Impl> impl_ = std::make_shared<Impl>();
};

}  // namespace engine
