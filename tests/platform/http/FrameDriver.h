#pragma once
// Steps the parts of a frame that HTTP delivery depends on, as the app loop runs them.
#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"

namespace httptest {

inline void stepFrame() {
    engine::Time::beginFrame(1.0 / 60.0);
    engine::runFrameHooks(engine::Phase::Begin);
    engine::drainMainThreadQueue();
}

}  // namespace httptest
