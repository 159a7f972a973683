/*
 * Steps frames for tests through the current App when there is one, and straight through the
 * engine's frame function otherwise.
 */
#include "support/Frames.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"

namespace testsupport {

void stepFrame(double dt) {
    if (engine::App* app = engine::App::current()) {
        // The failure is non-fatal, so the App still steps once.
        if (std::abs(dt - 1.0 / 60) > 1e-12) ADD_FAILURE() << "a running App steps its own dt, not " << dt;
        app->step();
        return;
    }
    engine::runFrame(dt);
}

void stepFrames(int n) {
    for (int i = 0; i < n; ++i) stepFrame();
}

void resetFrames() {
    engine::clearMainThreadQueue();
    engine::Time::reset();
}

}  // namespace testsupport
