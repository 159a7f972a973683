#include "engine/core/Lifetime.h"

#include <algorithm>

namespace engine {

uint64_t Lifetime::onEnd(std::function<void()> fn) const {
    if (!state_) return 0;
    if (state_->ended) {
        if (fn) fn();
        return 0;
    }
    uint64_t id = state_->nextId++;
    state_->onEnd.emplace_back(id, std::move(fn));
    return id;
}

void Lifetime::removeOnEnd(uint64_t id) const {
    if (!state_ || id == 0) return;
    auto& v = state_->onEnd;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const auto& e) { return e.first == id; }), v.end());
}

void LifetimeSource::end() {
    if (state_->ended) return;
    state_->ended = true;
    // Callbacks may register or remove others while we run; take them one at a time.
    auto keep = state_;  // a callback may destroy our owner
    while (!keep->onEnd.empty()) {
        auto fn = std::move(keep->onEnd.front().second);
        keep->onEnd.erase(keep->onEnd.begin());
        if (fn) fn();
    }
}

}  // namespace engine
