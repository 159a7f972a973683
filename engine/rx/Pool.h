#pragma once
// Pool<T>: reuse of scene objects (T is a Component type, or GameObject).
//
// - rent() gives the oldest returned idle object (FIFO), else a new one from create(); then
//   onRent(obj) (default: activate its object).
// - giveBack(obj) runs onReturn(obj) (default: deactivate) and queues it; returning an object that
//   is already idle (or an empty Ref) is ignored.
// - clear() destroys the idle objects; it runs when the owner lifetime given at construction ends.
// Idle objects destroyed by someone else are skipped.
#include <algorithm>
#include <deque>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class Pool {
public:
    using Factory = std::function<Ref<T>()>;

    explicit Pool(Factory factory = {}, Lifetime owner = {}) : factory_(std::move(factory)), owner_(owner) {
        registration_ = owner_.onEnd([this] {
            registration_ = 0;
            clear();
        });
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    virtual ~Pool() { owner_.removeOnEnd(registration_); }

    Ref<T> rent() {
        Ref<T> obj;
        while (!idle_.empty() && !obj) {
            obj = idle_.front();
            idle_.pop_front();
        }
        if (!obj) obj = create();
        if (T* p = obj.get()) onRent(*p);
        return obj;
    }

    void giveBack(Ref<T> obj) {
        T* p = obj.get();
        if (!p) return;
        if (std::find(idle_.begin(), idle_.end(), obj) != idle_.end()) return;
        onReturn(*p);
        idle_.push_back(obj);
    }

    void clear() {
        auto idle = std::move(idle_);
        idle_.clear();
        for (auto& r : idle)
            if (T* p = r.get()) destroy(objectOf(*p).ref());
    }

    size_t idleCount() const {
        return static_cast<size_t>(
            std::count_if(idle_.begin(), idle_.end(), [](const Ref<T>& r) { return bool(r); }));
    }

protected:
    virtual Ref<T> create() { return factory_ ? factory_() : Ref<T>(); }
    virtual void onRent(T& obj) { objectOf(obj).setActive(true); }
    virtual void onReturn(T& obj) { objectOf(obj).setActive(false); }

    static GameObject& objectOf(GameObject& g) { return g; }
    static GameObject& objectOf(Component& c) { return c.gameObject(); }

private:
    Factory factory_;
    Lifetime owner_;
    uint64_t registration_ = 0;
    std::deque<Ref<T>> idle_;
};

}  // namespace engine
