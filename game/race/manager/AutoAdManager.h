#pragma once
// Requests interstitials by itself, without a result or a button: on the home screen (race state
// Ready) and during the race (Playing), each with two timers counted in scaled game time:
//   idle      seconds without the screen touched (the primary pointer held); at its limit an
//             interstitial is requested at once;
//   interval  seconds in that race state; 5 s before its limit the countdown overlay shows
//             (QFPopupManager.CreateAdTimer, under its A/B flag), and 5 s later an interstitial
//             is requested. The interval timer stands still while a countdown is pending.
// During the race the time scale is 0 from the request until the ad ends or is declined (so no
// timer of the race, this one included, advances meanwhile); the home ads leave it alone.
//
// An interval of 5 s or less (a missing parameter, an order's AutoAdInterval of 0) switches that
// interval timer off, and an idle limit of 0 or less switches that idle timer off: such values
// would request an ad, or arm a countdown, on every frame.
//
// The race control resets the timers at race start and disposes the pending countdowns at the
// result; a completed in-race rewarded ad resets the race timers and disposes InGameAutoAdStream.
// A countdown armed while another is still pending (the idle ad cleared the countdown flag)
// leaves that one to fire; disposing HomeAutoAdStream or InGameAutoAdStream ends all of its set.
#include <memory>
#include <vector>

#include "engine/rx/Disposable.h"
#include "game/base/QFSingletonComponent.h"
#include "game/data/master/stage/StageOrderDTO.h"

class AutoAdManager : public QFSingletonComponent<AutoAdManager> {
public:
    static constexpr float CountDownSeconds = 5.0f;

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

    // The home timers; nothing unless the race state is Ready.
    void CountReadyTimer();
    // The race timers; nothing unless the race state is Playing.
    void CountPlayTimer();
    void ResetReadyTimer();
    void ResetPlayTimer();
    void UpdateGameAutoAdInterval(const StageOrderDTO& order);

    static bool IsIntervalOn(float interval) { return interval > CountDownSeconds; }
    static bool IsIdleOn(float limit) { return limit > 0.0f; }

protected:
    // The base set-up, then the three parameters, read once.
    void awake() override;
    void update() override;

private:
    struct CountDown {
        std::shared_ptr<bool> fired;
        engine::Disposable timer;
    };
    using CountDowns = std::vector<CountDown>;
    // Adds a 5-s countdown to `pending`; `stream` then ends all of them.
    void AddCountDown(const std::shared_ptr<CountDowns>& pending, engine::Disposable& stream,
                      void (AutoAdManager::*fire)());

    // Shared with the streams' dispose actions, which may outlive them as the manager goes.
    std::shared_ptr<CountDowns> _homeCountDowns = std::make_shared<CountDowns>();
    std::shared_ptr<CountDowns> _inGameCountDowns = std::make_shared<CountDowns>();

    void RequestHomeLeaveAd();
    void ArmHomeCountDown();
    void RequestHomeTimerAd();
    void RequestInGameLeaveAd();
    void ArmInGameCountDown();
    void RequestInGameTimerAd();
};
