#pragma once
// Lifetimes: everything bound to a lifetime (subscriptions, tasks, timers, tweens, listeners)
// ends when it ends. A LifetimeSource is owned by an object, a scene or a service and ends its
// lifetime when it is destroyed or when end() is called.
//
// A default-constructed Lifetime is "unbound": it never ends. Use it only for process-long work.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct LifetimeState {
    bool ended = false;
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> onEnd;
};
}  // namespace detail

class Lifetime {
public:
    Lifetime() = default;

    // True while the lifetime has not ended (always true when unbound).
    bool alive() const { return !state_ || !state_->ended; }
    bool ended() const { return !alive(); }
    bool bound() const { return state_ != nullptr; }

    // Runs fn once when the lifetime ends; at once when it has already ended. Returns an id for
    // removeOnEnd (0 when fn already ran or the lifetime is unbound).
    uint64_t onEnd(std::function<void()> fn) const;
    void removeOnEnd(uint64_t id) const;

    bool operator==(const Lifetime& o) const { return state_ == o.state_; }

private:
    friend class LifetimeSource;
    explicit Lifetime(std::shared_ptr<detail::LifetimeState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::LifetimeState> state_;
};

class LifetimeSource {
public:
    LifetimeSource() : state_(std::make_shared<detail::LifetimeState>()) {}
    ~LifetimeSource() { end(); }
    LifetimeSource(const LifetimeSource&) = delete;
    LifetimeSource& operator=(const LifetimeSource&) = delete;

    Lifetime lifetime() const { return Lifetime(state_); }
    bool ended() const { return state_->ended; }
    // Ends the lifetime: callbacks run in registration order; ending twice is a no-op.
    void end();

private:
    std::shared_ptr<detail::LifetimeState> state_;
};

}  // namespace engine
