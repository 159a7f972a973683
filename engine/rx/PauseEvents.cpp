#include "engine/rx/PauseEvents.h"

#include <optional>

#include "engine/core/App.h"
#include "engine/core/FrameHooks.h"

namespace engine::rx {
namespace {

// The stream of the run in progress; it registers with the App on first use in each run.
struct Run {
    App* app = nullptr;
    std::optional<Subject<bool>> events;
};

Run& run() {
    static Run r;
    static const bool resetAtEnd = [] {
        addResetHook([] { r = Run{}; });
        return true;
    }();
    (void)resetAtEnd;
    return r;
}

}  // namespace

Subject<bool>& pauseEvents() {
    static Subject<bool> none;  // no run: nothing is ever delivered
    App* app = App::current();
    if (!app) return none;
    Run& r = run();
    if (r.app != app || !r.events) {
        r.app = app;
        r.events.emplace();
        App::addPauseListener([events = *r.events](bool paused) { events.onNext(paused); });
    }
    return *r.events;
}

}  // namespace engine::rx
