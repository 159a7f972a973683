#pragma once
// An SDK event that listeners subscribe to. Delivery is synchronous and in subscription order over
// a snapshot of the listeners: a listener added during a delivery hears the next one, and one
// disposed during a delivery hears nothing more. The returned Disposable ends the subscription;
// it may outlive the event.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/Disposable.h"

namespace platform::sdk {

template <typename... Args>
class SdkEvent {
public:
    using Listener = std::function<void(const Args&...)>;

    engine::Disposable subscribe(Listener fn) {
        const uint64_t id = state_->nextId++;
        state_->listeners.push_back({id, std::make_shared<Listener>(std::move(fn))});
        std::weak_ptr<State> weak = state_;
        return engine::Disposable([weak, id] {
            if (auto s = weak.lock())
                std::erase_if(s->listeners, [id](const auto& l) { return l.first == id; });
        });
    }

    void emit(const Args&... args) const {
        const auto snapshot = state_->listeners;
        for (const auto& [id, fn] : snapshot) {
            if (!subscribed(id)) continue;
            (*fn)(args...);
        }
    }

    size_t listenerCount() const { return state_->listeners.size(); }
    // Forgets every listener; their handles become no-ops.
    void clear() { state_->listeners.clear(); }

private:
    struct State {
        uint64_t nextId = 1;
        std::vector<std::pair<uint64_t, std::shared_ptr<Listener>>> listeners;
    };
    bool subscribed(uint64_t id) const {
        for (const auto& l : state_->listeners)
            if (l.first == id) return true;
        return false;
    }
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform::sdk
