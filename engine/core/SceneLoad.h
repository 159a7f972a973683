#pragma once
// The awaitable result of Scenes::load. It completes right after the scene has been built (end of
// the frame of the request); its awaiter has usually been destroyed with the old scene by then.
// A dropped request (a second Single in one frame, an unknown name) never completes.
//
// co_await works inside engine::Task (anything with isDone()/onDone() is awaitable there).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneLoad {
public:
    struct State {
        std::string name;
        bool done = false;
        bool dropped = false;
        std::vector<std::function<void()>> waiters;
    };

    SceneLoad() = default;
    explicit SceneLoad(std::shared_ptr<State> s) : state_(std::move(s)) {}

    bool isDone() const { return state_ && state_->done; }
    bool dropped() const { return !state_ || state_->dropped; }
    const std::string& sceneName() const;
    // Runs fn at once when done, else right after the build.
    void onDone(std::function<void()> fn) const;

    // Engine-internal.
    static void complete(const std::shared_ptr<State>& s);

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
