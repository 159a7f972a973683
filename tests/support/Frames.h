#pragma once
// Steps whole frames for module tests that run without an App: the clocks advance by dt, then
// the same phases as App::step.
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/core/WorldImpl.h"

namespace uitest {

inline void frame(double dt = 1.0 / 60) {
    engine::Time::beginFrame(dt);
    engine::runFramePhases();
}

inline void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

}  // namespace uitest
