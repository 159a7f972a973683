#pragma once
// Requests interstitials by itself on the home screen and during the race, from an idle timer and
// an interval timer per race state. The race control resets its timers at race start and
// disposes its pending countdowns at the result.
//
// This stand-in holds the timers, flags and pending streams the race control touches; the timer
// counting is built on top of it.
#include "engine/rx/Disposable.h"
#include "game/base/QFSingletonComponent.h"

class AutoAdManager : public QFSingletonComponent<AutoAdManager> {
public:
    float _homeAutoAdTimer = 0.0f;
    float _homeLeaveAdTimer = 0.0f;
    float _homeAutoAdInterval = 0.0f;
    float _homeLeaveAdInterval = 0.0f;
    bool _isHomeAutoCountDown = false;
    engine::Disposable HomeAutoAdStream;
    float _inGameAutoAdTimer = 0.0f;
    float _inGameLeaveAdTimer = 0.0f;
    float _inGameAutoAdInterval = 0.0f;
    float _inGameLeaveAdInterval = 0.0f;
    bool _isInGameAutoCountDown = false;
    engine::Disposable InGameAutoAdStream;

    void ResetReadyTimer() {
        _isHomeAutoCountDown = false;
        _homeAutoAdTimer = 0.0f;
        _homeLeaveAdTimer = 0.0f;
    }
    void ResetPlayTimer() {
        _isInGameAutoCountDown = false;
        _inGameAutoAdTimer = 0.0f;
        _inGameLeaveAdTimer = 0.0f;
    }
};
