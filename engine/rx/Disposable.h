#pragma once
// Disposable: ends a subscription (or any registration) once. Move-only; dispose() is idempotent;
// destroying a Disposable disposes it, so keep it, bind it with addTo(...), or release() it.
//
// addTo(owner) hands the subscription to an owner that disposes it when it ends:
//   a Lifetime (an unbound Lifetime keeps it for the whole process), a GameObject or Component
//   (its object's lifetime), or a CompositeDisposable.
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Lifetime.h"

namespace engine {

class GameObject;
class Component;
class CompositeDisposable;

class [[nodiscard]] Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> onDispose) : fn_(std::move(onDispose)) {}
    Disposable(Disposable&& o) noexcept : fn_(std::exchange(o.fn_, nullptr)) {}
    Disposable& operator=(Disposable&& o) noexcept {
        if (this != &o) {
            dispose();
            fn_ = std::exchange(o.fn_, nullptr);
        }
        return *this;
    }
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    ~Disposable() { dispose(); }

    void dispose() {
        if (!fn_) return;
        auto fn = std::exchange(fn_, nullptr);
        fn();
    }
    // True once disposed (or when it never held anything).
    bool disposed() const { return !fn_; }
    // Lets the subscription run for the rest of the process.
    void release() { fn_ = nullptr; }

    void addTo(const Lifetime& lifetime) {
        if (!fn_) return;
        if (!lifetime.bound()) {
            release();
            return;
        }
        if (lifetime.ended()) {
            dispose();
            return;
        }
        auto holder = std::make_shared<Disposable>(std::move(*this));
        lifetime.onEnd([holder] { holder->dispose(); });
    }
    void addTo(const GameObject& owner);
    void addTo(const Component& owner);
    void addTo(const GameObject* owner) {
        if (owner)
            addTo(*owner);
        else
            dispose();
    }
    void addTo(const Component* owner) {
        if (owner)
            addTo(*owner);
        else
            dispose();
    }
    void addTo(CompositeDisposable& group);

private:
    std::function<void()> fn_;
};

}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {
inline void Disposable::addTo(const GameObject& owner) {
    addTo(owner.lifetime());
}
inline void Disposable::addTo(const Component& owner) {
    addTo(owner.lifetime());
}
}  // namespace engine
