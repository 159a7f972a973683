#pragma once
// The completion action a runner's state leaves on its machine: run at most once, so that a
// later forced clear never replays a jump-off of an earlier visit.
#include <functional>
#include <utility>

namespace game::race {

inline void RunCompleteAction(std::function<void()>& action) {
    auto run = std::move(action);
    action = nullptr;
    if (run) run();
}

}  // namespace game::race
