#pragma once
// Steps the frame phases by hand, the way the App loop does, for module tests that run
// without an App.
#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"
#include "engine/core/WorldImpl.h"

namespace uitest {

inline void frame(double dt = 1.0 / 60) {
    using engine::Phase;
    using engine::runFrameHooks;
    auto& w = engine::WorldImpl::get();
    engine::Time::beginFrame(dt);
    runFrameHooks(Phase::Begin);
    w.runStart();
    runFrameHooks(Phase::Start);
    runFrameHooks(Phase::Physics);
    runFrameHooks(Phase::UiEvents);
    w.runUpdate();
    runFrameHooks(Phase::Update);
    runFrameHooks(Phase::TaskWaits);
    runFrameHooks(Phase::Timers);
    runFrameHooks(Phase::Tweens);
    runFrameHooks(Phase::Navigation);
    runFrameHooks(Phase::Animation);
    w.runLateUpdate();
    runFrameHooks(Phase::LateUpdate);
    runFrameHooks(Phase::EndOfFrame);
    w.runEndOfFrame();
}

inline void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

}  // namespace uitest
