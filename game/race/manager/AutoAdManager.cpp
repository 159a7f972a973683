/*
 * Requests interstitial ads by elapsed time, with one pair of timers for the Ready state and
 * another for Playing. In each pair, an idle timer restarted by touch requests an ad directly,
 * while an interval timer first arms a countdown and requests the ad when that ends. The countdown
 * flag freezes the interval timer until the matching Reset call, which the timed ads make when
 * they succeed or fail. Ads requested during play also hold the time scale at 0 until that answer.
 */
#include "game/race/manager/AutoAdManager.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/rx/Timers.h"
#include "game/base/constants/ParamKey.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/race/common/RaceContext.h"
#include "game/race/common/RaceParam.h"
#include "game/race/manager/InGameManager.h"
#include "game/services/ads/AdService.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/manager/Service.h"

using game::race::RaceParam;

namespace {

bool Touched() {
    return engine::Input::primary().held;
}
float FrameSeconds() {
    return static_cast<float>(engine::Time::dt());
}
// Without a manager the answer is false, so neither pair of timers runs.
bool InState(InGameState state) {
    auto manager = InGameManager::I();
    return manager && manager->CurrentInGameState.value() == state;
}
void CreateAdTimer() {
    if (auto popups = QFPopupManager::I()) popups->CreateAdTimer();
}
void DestroyAdTimer() {
    if (auto popups = QFPopupManager::I()) popups->DestroyAdTimer();
}
void SendInterType(InterType type) {
    if (auto analytics = Service::Analytics()) analytics->SendInterType(type);
}
void SendInGameInter(InterType type) {
    if (auto analytics = Service::Analytics()) {
        analytics->SendInGameInter(game::race::CurrentStageNum());
        analytics->SendInterType(type);
    }
}
// An interstitial request; without an ad service it is declined at once.
void ShowFullScreenAd(AdService::Action onSuccess, AdService::Action onFailed, AdService::Action onWillShow) {
    if (auto ad = Service::Ad()) {
        ad->ShowFullScreenAd(std::move(onSuccess), std::move(onFailed), std::move(onWillShow));
        return;
    }
    // The failure callback runs inside this call, so a caller must finish its own preparations,
    // such as stopping time, before it asks.
    if (onFailed) onFailed();
}

}  // namespace

void AutoAdManager::awake() {
    QFSingletonComponent::awake();
    _homeAutoAdInterval = RaceParam::Get(ParamKey::home_auto_ad_interval);
    _homeLeaveAdInterval = RaceParam::Get(ParamKey::home_leave_ad_interval);
    _inGameLeaveAdInterval = RaceParam::Get(ParamKey::ingame_leave_ad_interval);
}

void AutoAdManager::update() {
    CountReadyTimer();
    CountPlayTimer();
}

void AutoAdManager::ResetReadyTimer() {
    _isHomeAutoCountDown = false;
    _homeAutoAdTimer = 0.0f;
    _homeLeaveAdTimer = 0.0f;
}

void AutoAdManager::ResetPlayTimer() {
    _isInGameAutoCountDown = false;
    _inGameAutoAdTimer = 0.0f;
    _inGameLeaveAdTimer = 0.0f;
}

void AutoAdManager::UpdateGameAutoAdInterval(const StageOrderDTO& order) {
    // Unlike the three intervals read in awake, this one comes with the stage order.
    _inGameAutoAdInterval = order.AutoAdInterval;
}

void AutoAdManager::CountReadyTimer() {
    if (!InState(InGameState::Ready)) return;
    const float dt = FrameSeconds();
    if (IsIdleOn(_homeLeaveAdInterval)) {
        if (Touched()) _homeLeaveAdTimer = 0.0f;
        // A held touch zeroes the timer before this frame's time is added, so it stays at one
        // frame's length until the release.
        _homeLeaveAdTimer += dt;
        if (_homeLeaveAdTimer >= _homeLeaveAdInterval) RequestHomeLeaveAd();
    }
    if (IsIntervalOn(_homeAutoAdInterval)) {
        if (!_isHomeAutoCountDown) _homeAutoAdTimer += dt;
        // The countdown is part of the interval: for an interval of 60 and a countdown of 5 it
        // would be armed at 55, and the request falls at about 60.
        if (_homeAutoAdTimer >= _homeAutoAdInterval - CountDownSeconds) ArmHomeCountDown();
    }
}

void AutoAdManager::RequestHomeLeaveAd() {
    // Resetting before the request keeps the next frame from asking again, and starts the interval
    // timer over as well.
    ResetReadyTimer();
    ShowFullScreenAd(nullptr, nullptr, [] { SendInterType(InterType::HomeLeave); });
}

void AutoAdManager::ArmHomeCountDown() {
    _homeAutoAdTimer = 0.0f;
    _homeLeaveAdTimer = 0.0f;
    _isHomeAutoCountDown = true;
    CreateAdTimer();
    AddCountDown(_homeCountDowns, HomeAutoAdStream, &AutoAdManager::RequestHomeTimerAd);
}

void AutoAdManager::AddCountDown(const std::shared_ptr<CountDowns>& pending, engine::Disposable& stream,
                                 void (AutoAdManager::*fire)()) {
    // Countdowns that have fired are cleared out here, on the next arming, and not in their own
    // callback, where erasing the entry would destroy the subscription that is still running. The
    // flag is shared between the entry and its callback for this purpose.
    std::erase_if(*pending, [](const CountDown& c) { return *c.fired; });
    auto fired = std::make_shared<bool>(false);
    pending->push_back({fired, engine::rx::timer(CountDownSeconds).subscribe([this, fired, fire](int64_t) {
                            *fired = true;
                            (this->*fire)();
                        })});
    // One disposable stands for all pending countdowns, so a live one is kept when another is
    // added. Disposing it clears the list and the timer subscriptions with it; the weak pointer
    // covers a list that is already gone.
    if (!stream.disposed()) return;
    stream = engine::Disposable([weak = std::weak_ptr<CountDowns>(pending)] {
        if (auto all = weak.lock()) all->clear();
    });
}

void AutoAdManager::RequestHomeTimerAd() {
    // The ad can answer after this component has been destroyed, so the callback holds a reference
    // and tests it before the reset.
    auto self = engine::ref(*this);
    auto back = [self] {
        if (self) self->ResetReadyTimer();
    };
    ShowFullScreenAd(back, back, [] { SendInterType(InterType::HomeTimer); });
    DestroyAdTimer();
}

void AutoAdManager::CountPlayTimer() {
    if (!InState(InGameState::Playing)) return;
    const float dt = FrameSeconds();
    if (IsIdleOn(_inGameLeaveAdInterval)) {
        if (Touched()) _inGameLeaveAdTimer = 0.0f;
        _inGameLeaveAdTimer += dt;
        if (_inGameLeaveAdTimer >= _inGameLeaveAdInterval) RequestInGameLeaveAd();
    }
    if (IsIntervalOn(_inGameAutoAdInterval)) {
        if (!_isInGameAutoCountDown) _inGameAutoAdTimer += dt;
        if (_inGameAutoAdTimer >= _inGameAutoAdInterval - CountDownSeconds) ArmInGameCountDown();
    }
}

void AutoAdManager::RequestInGameLeaveAd() {
    ResetPlayTimer();
    // Time stops before the request because the answer may come within the call: without an ad
    // service resume runs at once, and a stop placed after it would leave the game frozen.
    engine::Time::setTimeScale(0.0);
    auto resume = [] { engine::Time::setTimeScale(1.0); };
    ShowFullScreenAd(resume, resume, [] { SendInGameInter(InterType::InGameLeave); });
}

void AutoAdManager::ArmInGameCountDown() {
    _inGameAutoAdTimer = 0.0f;
    _inGameLeaveAdTimer = 0.0f;
    // Keeps the interval timer still while the countdown and its ad run; otherwise that time would
    // already count towards the next ad.
    _isInGameAutoCountDown = true;
    CreateAdTimer();
    AddCountDown(_inGameCountDowns, InGameAutoAdStream, &AutoAdManager::RequestInGameTimerAd);
}

void AutoAdManager::RequestInGameTimerAd() {
    engine::Time::setTimeScale(0.0);
    auto self = engine::ref(*this);
    auto back = [self] {
        if (self) self->ResetPlayTimer();
        // Outside the test on self, so that the game resumes even if the manager is gone. The
        // bottom banner is asked for again whether the ad was shown or failed.
        engine::Time::setTimeScale(1.0);
        if (auto ad = Service::Ad()) ad->ShowBannerBottom(nullptr);
    };
    ShowFullScreenAd(back, back, [] { SendInGameInter(InterType::InGameTimer); });
    DestroyAdTimer();
}
