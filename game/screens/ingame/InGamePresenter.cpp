/*
 * Drives one InGame scene from setup to the load of the next. start resets what the last race may
 * have left, and Init picks a stage, builds the race and either leaves the home panel waiting or
 * starts by itself through StartAsync. Bind listens for the race's result; the first one is booked
 * at once by ClearAction or GameOverAction, and a coroutine then plays the panels, popups and ads.
 * Those paths end in LoadNextInGame, which publishes the result before loading. Flags on the stage
 * service outlive the scene and tell the next one whether to wait at home.
 */
#include "game/screens/ingame/InGamePresenter.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/rx/Broker.h"
#include "engine/task/Waits.h"
#include "game/base/constants/GlobalEventName.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/base/constants/ParamKey.h"
#include "game/data/master/RaceValueBounds.h"
#include "game/data/model/DBModel.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/scene/InGameRaceScene.h"
#include "game/screens/common/ScreenActions.h"
#include "game/screens/ingame/InGameResults.h"
#include "game/screens/ingame/InGameView.h"
#include "game/screens/result/ClearPanel.h"
#include "game/screens/result/GameOverPanel.h"
#include "game/services/ads/AdService.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/config/ABTestService.h"
#include "game/services/engagement/ReviewService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/StageService.h"

namespace screens = game::screens;

namespace {

// Without the A/B service the manual flow applies: home panel first, result panels after the race.
bool IsAutoNext() {
    auto ab = Service::ABTest();
    return ab && ab->IsAutoNextStage();
}

int CurrentStageNum() {
    auto player = Service::Player();
    return player ? player->CurrentStageNum() : 0;
}

std::optional<std::string> UndecidableBecause(const StageDTO& stage) {
    size_t rows = 0;
    // Each matching row adds 1, so a stage with three content rows gives 3. An empty answer means
    // that the race can end.
    for (const auto& row : Singleton<DBModel>::I().Game.StageContent.Values())
        rows += row.StageId == stage.Id;
    return game::RaceValueBounds::UndecidableBecause(stage.NpcIdList, rows);
}

// The first stage of the master data whose race can end.
std::optional<StageDTO> FirstDecidableStage() {
    for (const auto& stage : Singleton<DBModel>::I().Game.Stage.Values())
        if (!UndecidableBecause(stage)) return stage;
    return std::nullopt;
}

}  // namespace

void InGamePresenter::start() {
    // Time scale, race state and bonus rate are reset before Init, so a slowed clock or a
    // multiplied reward from the last race does not carry over into this one.
    engine::Time::setTimeScale(1.0);
    if (auto inGame = InGameManager::I()) inGame->SetInGameState(InGameState::Ready);
    if (auto popups = QFPopupManager::I()) popups->ShowWallet();
    if (auto ad = Service::Ad(); ad && ad->IsMaxInitialized()) ad->ShowBannerBottom(nullptr);
    if (auto stage = Service::Stage()) stage->BonusRate = 1.0f;
    Init();
}

void InGamePresenter::Init() {
    auto stageService = Service::Stage();
    if (!stageService) {
        engine::log::error("in-game: the stage service is missing; no stage is built");
        return;
    }
    const StageOrderDTO order = stageService->GetStageOrderDTOByPlayerStageNum(CurrentStageNum());
    // A stage already stored on the service wins over a new pick, so a reload while it is still
    // stored races the same stage again.
    std::optional<StageDTO> stage = stageService->NowStageDTO;
    if (!stage) {
        stage = stageService->GetUnlockStageDTOByOrder(order);
        if (!stage) {
            engine::log::error("in-game: there is no stage to race");
            return;
        }
        stageService->NowStageDTO = stage;
        stageService->SetStageQueue(*stage);
    }
    // A race that could never end (no field before the goal, no lane for the player) would hold
    // the player for good: another stage is raced in its place.
    if (auto why = UndecidableBecause(*stage)) {
        std::optional<StageDTO> instead = FirstDecidableStage();
        engine::log::error(
            screens::WithNumber("in-game: the race of stage ", stage->Id, " cannot be decided: ") + *why +
            (instead ? screens::WithNumber("; stage ", instead->Id, " is raced instead")
                     : "; no stage of the master data can be raced"));
        // With no replacement the scene stays without a model, a race or a result listener.
        if (!instead) return;
        stage = instead;
        // The replacement is stored and queued like a normal pick, so the service names the stage
        // that is really raced.
        stageService->NowStageDTO = stage;
        stageService->SetStageQueue(*stage);
    }
    // Built before Bind, because OnResultMessage ignores results while there is no model.
    _model.emplace(order, *stage);
    if (_view) _view->Init(order);
    Bind();
    game::race::SetUpRace(order, *stage);

    // Subscribed before the automatic start further down can set Playing; a later subscription
    // could miss that change and the progress display would not appear.
    if (screens::ParamFlag(ParamKey::show_ingame_progress)) {
        if (auto inGame = InGameManager::I()) {
            inGame->CurrentInGameState.changes()
                .firstWhere([](InGameState s) { return s == InGameState::Playing; })
                .subscribe([this](InGameState) {
                    if (_view) _view->ShowStageProgress();
                })
                .addTo(this);
        }
        auto characters = CharacterManager::I();
        auto player = characters ? characters->GetPlayerPresenter() : engine::Ref<CharacterPresenter>();
        if (player && player->Model) {
            // The current level is skipped, so the gauge moves only on changes made after setup.
            player->Model->FieldLevel
                .subscribeSkipCurrent([this](int level) {
                    if (_view) _view->ChangeProgressGage(level);
                })
                .addTo(this);
        }
    }

    if (!IsAutoNext()) return;
    // Used up here: coming back from the skin screen waits at home once, and the next scene may
    // start by itself again.
    if (stageService->ReturnHomeFromSkin) {
        stageService->ReturnHomeFromSkin = false;
        return;
    }
    // If any of these could keep the player at home, ShowHomePanel decides; otherwise the race
    // starts at once.
    if (screens::ParamFlag(ParamKey::show_auto_first_home) ||
        screens::ParamFlag(ParamKey::show_auto_win_return_home) ||
        screens::ParamFlag(ParamKey::show_auto_lose_return_home) || stageService->ReturnHomeFromInGame) {
        ShowHomePanel();
        return;
    }
    startRoutine(StartAsync());
}

// Decides between waiting and starting: each early return leaves the home panel as it is, and
// falling through to the end starts the race. The checks run in order of priority, with an
// explicit return home first.
void InGamePresenter::ShowHomePanel() {
    auto stage = Service::Stage();
    if (!stage) return;
    // Set by the panel's return-home button. It is cleared as it is read, or every later scene
    // would stop at home too.
    if (stage->ReturnHomeFromInGame) {
        stage->ReturnHomeFromInGame = false;
        return;
    }
    // Nothing is cleared here: the home panel drops IsFirstStageAfterLaunch itself when the player
    // starts the race.
    if (screens::ParamFlag(ParamKey::show_auto_first_home) && stage->IsFirstStageAfterLaunch &&
        !stage->IsWinNextStageAfterLaunch && !stage->IsLoseNextStageAfterLaunch)
        return;
    // After a win with this parameter on, the scene waits at home and clears the flag; only
    // another clear sets it again. The loss check below works the same way.
    if (screens::ParamFlag(ParamKey::show_auto_win_return_home) && stage->IsWinNextStageAfterLaunch) {
        stage->IsWinNextStageAfterLaunch = false;
        return;
    }
    if (screens::ParamFlag(ParamKey::show_auto_lose_return_home) && stage->IsLoseNextStageAfterLaunch) {
        stage->IsLoseNextStageAfterLaunch = false;
        return;
    }
    startRoutine(StartAsync());
}

// Starts the race without a Start tap. Playing is set last, so the race stays Ready while a
// session reward popup is awaited.
engine::Task<void> InGamePresenter::StartAsync() {
    if (_view) _view->HideHomePanel();
    auto stage = Service::Stage();
    if (stage && stage->SessionRewardStandBy && _view) {
        auto popup = _view->ShowSessionRewardPopup(false);
        co_await std::move(popup);
    }
    if (stage && screens::ParamFlag(ParamKey::show_session_reward) &&
        screens::ParamFlag(ParamKey::show_auto_return_session_reward_popup) &&
        !stage->IsSessionRewardCountStart) {
        // Reached only when no countdown is running, so an automatic start does not restart one.
        stage->SessionRewardTimer = screens::Param(ParamKey::session_reward_interval);
        stage->IsSessionRewardCountStart = true;
    }
    if (_view) {
        if (screens::ParamFlag(ParamKey::show_ingame_return_home_btn)) _view->ShowHomeReturnBtn();
        _view->ShowInGameStageText();
    }
    if (auto inGame = InGameManager::I()) inGame->SetInGameState(InGameState::Playing);
}

void InGamePresenter::Bind() {
    engine::Broker::receive()
        .subscribe([this](const std::string& topic) { OnResultMessage(topic); })
        .addTo(this);
}

// Other topics on the broker are dropped. The first result stands: a GameOver that arrives after a
// Clear is logged and changes nothing.
void InGamePresenter::OnResultMessage(const std::string& topic) {
    const bool clear = topic == GlobalEventName::Clear;
    if (!clear && topic != GlobalEventName::GameOver) return;
    if (_booked || !_model) {
        engine::log::info("in-game: a second result (" + topic + ") in one scene is ignored");
        return;
    }
    _booked = clear ? ResultType::Clear : ResultType::GameOver;
    // Taken before ClearAction moves the player on, so clearing stage 7 is published as stage 7.
    _resultStage = CurrentStageNum();
    if (clear) {
        // Progress is booked synchronously, before the coroutine starts, so it does not depend on
        // the player sitting through the panels and popups.
        ClearAction();
        startRoutine(ClearAsync());
    } else {
        GameOverAction();
        startRoutine(GameOverAsync());
    }
}

void InGamePresenter::ClearAction() {
    if (auto review = Service::Review()) review->IncreaseClearCountForReview();
    auto stage = Service::Stage();
    if (stage) stage->ResetNowStage();
    // Read before the stage number is increased, so both analytics events name the stage that was
    // cleared.
    const int n = CurrentStageNum();
    if (auto player = Service::Player()) {
        player->AddToPlayerNormalSkinParamCount(Order().NormalSkinParameter);
        player->AddToPlayerItemParamCount(Order().ItemParameter);
    }
    if (auto analytics = Service::Analytics()) {
        analytics->SendClearEvent(n);
        analytics->SendTenjinClearEvent(n);
    }
    if (auto player = Service::Player()) player->InCreaseCurrentStageNum();
    if (stage) stage->IsWinNextStageAfterLaunch = true;
}

void InGamePresenter::GameOverAction() {
    if (auto analytics = Service::Analytics()) analytics->SendLoseEvent(CurrentStageNum());
    // Unlike a clear, a loss neither resets the stored stage nor raises the stage number, so Init
    // can pick the same stage up again.
    if (auto stage = Service::Stage()) {
        stage->GameOverCount += 1;
        stage->IsLoseNextStageAfterLaunch = true;
    }
}

// In the manual flow each step is awaited before the next opens: clear panel, session reward,
// skin, review. Only then does the next scene load.
engine::Task<void> InGamePresenter::ClearAsync() {
    if (IsAutoNext()) {
        auto autoNext = AutoNextClearAsync();
        co_await std::move(autoNext);
        co_return;
    }
    if (_view) {
        auto panel = _view->ShowClearPanel(Order());
        co_await std::move(panel);
        auto session = SessionRewardIfStandBy(true);
        co_await std::move(session);
        auto skin = _view->ShowNormalSkinPopup();
        co_await std::move(skin);
        auto review = _view->ShowReviewPopup();
        co_await std::move(review);
    }
    co_await engine::task::nextFrame();
    auto load = LoadNextInGame();
    co_await std::move(load);
}

engine::Task<void> InGamePresenter::AutoNextClearAsync() {
    auto stage = Service::Stage();
    auto inGame = InGameManager::I();
    const StageOrderDTO* order = inGame ? inGame->Order() : nullptr;
    const float bonusRate = stage ? stage->BonusRate : 1.0f;
    // The cast drops the fraction: a rate of 1.5 on 25 coins pays 37. The order held by
    // InGameManager is preferred, and this scene's own order is the fallback.
    const int coins = static_cast<int>(bonusRate * static_cast<float>(order ? order->Coin : Order().Coin));
    if (auto player = Service::Player()) player->AddCoin(coins);
    // Remembered so that PaidCoins can report it, since no clear panel pays in this flow.
    _autoNextPaid = coins;

    const bool skin = screens::ParamFlag(ParamKey::show_auto_skin_popup);
    const bool session = screens::ParamFlag(ParamKey::show_auto_session_reward_popup);
    const bool ad = screens::ParamFlag(ParamKey::show_auto_win_ad);
    if (!_view) {
        LoadNextInGame();
        co_return;
    }
    // With both switches on, the interstitial is only requested and the skin popup follows without
    // waiting for its end; the shared tail below then loads the next scene.
    if (ad && skin) {
        screens::RequestInterstitial(InterType::Clear);
        auto gift = _view->ShowNormalSkinPopup();
        co_await std::move(gift);
    } else if (ad) {
        auto review = _view->ShowReviewPopup();
        co_await std::move(review);
        auto reward = SessionRewardIfStandBy(session);
        co_await std::move(reward);
        // Here the ad comes last and its end loads the scene, so the coroutine returns rather than
        // reach the load at the bottom. The reference is tested because the presenter may be gone
        // when the ad answers.
        screens::RequestInterstitial(InterType::Clear, [self = engine::ref(*this)] {
            if (self) self->LoadNextInGame();
        });
        co_return;
    } else if (skin) {
        auto gift = _view->ShowNormalSkinPopup();
        co_await std::move(gift);
    }
    auto reward = SessionRewardIfStandBy(session);
    co_await std::move(reward);
    auto review = _view->ShowReviewPopup();
    co_await std::move(review);
    LoadNextInGame();
}

engine::Task<void> InGamePresenter::GameOverAsync() {
    if (IsAutoNext()) {
        if (screens::ParamFlag(ParamKey::show_auto_lose_ad)) {
            // The load waits for the ad's end, whether it showed or failed; without the ad
            // parameter it happens at once.
            screens::RequestInterstitial(InterType::Lose, [self = engine::ref(*this)] {
                if (self) self->LoadNextInGame();
            });
        } else {
            LoadNextInGame();
        }
        co_return;
    }
    if (_view) {
        auto panel = _view->ShowGameOverPanel(Order());
        co_await std::move(panel);
    }
    co_await engine::task::nextFrame();
    auto load = LoadNextInGame();
    co_await std::move(load);
}

// Finishes without waiting when switched off or when no reward stands by, so callers can await it
// unconditionally.
engine::Task<void> InGamePresenter::SessionRewardIfStandBy(bool enabled) {
    auto stage = Service::Stage();
    if (!enabled || !stage || !stage->SessionRewardStandBy || !_view) co_return;
    auto popup = _view->ShowSessionRewardPopup(false);
    co_await std::move(popup);
}

// Adds up the automatic payment and what each existing result panel has paid: 37 coins from the
// automatic flow and nothing from the panels gives 37.
int InGamePresenter::PaidCoins() const {
    int paid = _autoNextPaid;
    if (_view && _view->_clearPanel) paid += _view->_clearPanel->PaidCoins();
    if (_view && _view->_gameOverPanel) paid += _view->_gameOverPanel->PaidCoins();
    return paid;
}

// The result is published once, however often this is called, and before the load begins. Coins
// are summed only now, because the panels may pay up to the moment the player leaves. Callers may
// await the returned load or drop it.
engine::SceneLoad InGamePresenter::LoadNextInGame() {
    if (!_told && _booked) {
        _told = true;
        InGameResults::Publish({*_booked, _resultStage, PaidCoins()});
    }
    return engine::Scenes::load(std::string(GlobalSceneName::InGame));
}
