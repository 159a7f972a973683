/*
 * Moves the race from state to state: SetInGameState stores the new state, then runs that state's
 * entry action. Playing clears the ad countdowns and records the start, Win and Lose compete for
 * one result guarded by _resultDecided, and GoalGimmick stops the in-game ads without deciding
 * anything. The ad, popup, audio and service objects are looked up at each use and skipped when
 * absent. The stage order has to be set before Playing, or no start event is sent.
 */
#include "game/race/manager/InGameManager.h"

#include <string>

#include "engine/rx/Broker.h"
#include "engine/rx/Timers.h"
#include "game/base/constants/GlobalEventName.h"
#include "game/data/model/DBModel.h"
#include "game/framework/audio/QFAudioManager.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/race/manager/AutoAdManager.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/StageService.h"

namespace {
void DisposeInGameAutoAd() {
    if (auto autoAd = AutoAdManager::I()) autoAd->InGameAutoAdStream.dispose();
}
void DestroyAdTimer() {
    if (auto popups = QFPopupManager::I()) popups->DestroyAdTimer();
}
}  // namespace

void InGameManager::SetCurrentStageOrder(const StageOrderDTO& order) {
    _order = order;
    if (auto autoAd = AutoAdManager::I()) autoAd->_inGameAutoAdInterval = order.AutoAdInterval;
}

void InGameManager::SetInGameState(InGameState state) {
    // Subscribers hear of the new state before its action runs, so at the first Win or Lose they
    // still find IsResultDecided() false.
    CurrentInGameState.set(state);
    switch (state) {
        case InGameState::Ready:
            break;
        case InGameState::Playing:
            StartAction();
            break;
        case InGameState::Win:
            ClearAction();
            break;
        case InGameState::Lose:
            LoseAction();
            break;
        case InGameState::GoalGimmick:
            GoalGimmickAction();
            break;
    }
}

void InGameManager::StartAction() {
    if (auto autoAd = AutoAdManager::I()) {
        autoAd->_isHomeAutoCountDown = false;
        autoAd->_homeAutoAdTimer = 0.0f;
        autoAd->_homeLeaveAdTimer = 0.0f;
        autoAd->_isInGameAutoCountDown = false;
        autoAd->_inGameAutoAdTimer = 0.0f;
        autoAd->_inGameLeaveAdTimer = 0.0f;
    }
    auto popups = QFPopupManager::I();
    if (popups) popups->HideWallet();
    if (auto autoAd = AutoAdManager::I()) autoAd->HomeAutoAdStream.dispose();
    if (popups) popups->DestroyAdTimer();
    if (auto stage = Service::Stage()) stage->SetStartTime();
    const PlayerInfoDTO* info = Singleton<DBModel>::I().Player.PlayerInfo.Value();
    // One start event per order in a row: with LastSendStartOrderId at 12, starting order 12 again
    // sends nothing, while order 13 stores 13 and sends.
    if (_order && info && info->LastSendStartOrderId != _order->Id) {
        if (auto player = Service::Player()) player->SetLastSendStartOrderId(_order->Id);
        if (auto analytics = Service::Analytics()) analytics->SendStartEvent(_order->Id);
    }
}

void InGameManager::PublishLater(std::string_view topic) {
    // The lambda owns a copy of the topic, since the view need not outlive the one-second wait.
    _resultTimer = engine::rx::timer(1.0).subscribe(
        [message = std::string(topic)](int64_t) { engine::Broker::publish(message); });
}

void InGameManager::ClearAction() {
    // Shared with LoseAction: a Win at 5.0 s publishes at 6.0 s, and a Lose at 5.4 s returns at
    // the same check.
    if (_resultDecided) return;
    _resultDecided = true;
    DisposeInGameAutoAd();
    DestroyAdTimer();
    if (auto stage = Service::Stage()) stage->SetPlayTime();
    PublishLater(GlobalEventName::Clear);
}

void InGameManager::LoseAction() {
    if (_resultDecided) return;
    _resultDecided = true;
    if (auto audio = QFAudioManager::I()) audio->StopBGM();
    DisposeInGameAutoAd();
    DestroyAdTimer();
    if (auto popups = QFPopupManager::I()) popups->HideSessionRewardExplain();
    PublishLater(GlobalEventName::GameOver);
}

void InGameManager::GoalGimmickAction() {
    // _resultDecided stays as it is, so a Win or Lose that follows still counts.
    DisposeInGameAutoAd();
    DestroyAdTimer();
}
