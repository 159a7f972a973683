/*
 * Stamps the wall clock at Start and hands out the engine seconds between reads, each read moving
 * the mark.
 */
#include "game/base/time/QFTimer.h"

#include "engine/core/Time.h"

void QFTimer::Start() {
    ApplicationLaunchRealTime = QFTimeUtil::GetLocalNow();
    currentGameTime_ = static_cast<float>(engine::Time::time());
}

float QFTimer::GetElapsedGameTime() {
    float now = static_cast<float>(engine::Time::time());
    float elapsed = now - currentGameTime_;
    currentGameTime_ = now;
    return elapsed;
}
