#pragma once
// The handlers a panel runs when the player leaves it: each runs once, at the first leave; a
// handler added during the run waits for no second one.
#include <functional>
#include <utility>
#include <vector>

namespace game::screens {

class NextActions {
public:
    void Add(std::function<void()> action) { actions_.push_back(std::move(action)); }
    void Fire() {
        if (fired_) return;
        fired_ = true;
        const auto actions = actions_;
        for (const auto& action : actions)
            if (action) action();
    }
    bool Fired() const { return fired_; }

private:
    std::vector<std::function<void()>> actions_;
    bool fired_ = false;
};

}  // namespace game::screens
