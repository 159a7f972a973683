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
    // Ids grow with registration, so the list is sorted by id.
    auto it = std::lower_bound(v.begin(), v.end(), id, [](const auto& e, uint64_t x) { return e.first < x; });
    if (it == v.end() || it->first != id) return;
    if (state_->ended)
        it->second = nullptr;  // end() is walking the list: leave a hole instead of shifting it
    else
        v.erase(it);
}

void LifetimeSource::end() {
    if (state_->ended) return;
    state_->ended = true;
    // Callbacks may remove later ones while we run (removeOnEnd leaves holes); new ones run at
    // once because the lifetime has ended, so the list cannot grow here.
    auto keep = state_;  // a callback may destroy our owner
    for (size_t i = 0; i < keep->onEnd.size(); ++i) {
        auto fn = std::move(keep->onEnd[i].second);
        keep->onEnd[i].second = nullptr;
        if (fn) fn();
    }
    keep->onEnd.clear();
}

}  // namespace engine
