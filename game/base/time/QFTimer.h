#pragma once
// Measures scaled engine time between calls.
#include "game/base/time/QFTimeUtil.h"

class QFTimer {
public:
    // Local wall-clock time of the last Start.
    QFTimeUtil::DateTime ApplicationLaunchRealTime{};

    float GetCurrentGameTime() const { return currentGameTime_; }
    void SetCurrentGameTime(float seconds) { currentGameTime_ = seconds; }

    void Start();
    // Engine time since the last call (or Start); starts the next measure.
    float GetElapsedGameTime();

private:
    float currentGameTime_ = 0.0f;
};
