/*
 * Sets up the loss panel's three ways out, which all pay through Pay and then fire NextAction.
 * CanTap guards each of them: it turns taps away once NextAction has fired or while an ad is
 * pending, so one visit pays once. Next acts at the tap, while the two ad buttons go through
 * RequestReward and do their work in its success callback. Init must run before any tap, as it
 * connects the buttons.
 */
#include "game/screens/result/GameOverPanel.h"

#include <string>

#include "game/base/constants/ParamKey.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/screens/common/ScreenActions.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/StageService.h"

namespace screens = game::screens;

void GameOverPanel::Init(const StageOrderDTO& dto) {
    const bool afterAd = screens::ParamFlag(ParamKey::show_after_lose_ad);
    if (screens::ParamFlag(ParamKey::show_before_lose_ad)) screens::RequestInterstitial(InterType::Lose);
    if (auto popups = QFPopupManager::I()) popups->ShowWallet();

    _reward = screens::RewardedRequest(lifetime());
    _mult = screens::ParamInt(ParamKey::gameover_get_normal_coin_mult);
    _coinCount = dto.Coin;
    if (_multText) _multText->setText(screens::WithNumber("= x", _mult));
    // With 50 coins and a factor of 3 the label shows 150, the same product the add-coin button
    // pays.
    if (_multCoinText) _multCoinText->setText(screens::WithNumber({}, _coinCount * _mult));

    if (_nextBtn)
        _nextBtn->onClick()
            .subscribe([this, afterAd](engine::Unit) {
                if (!CanTap()) return;
                screens::PlayMediumVibration();
                if (afterAd) screens::RequestInterstitial(InterType::Lose);
                Pay(_coinCount);
                NextAction.Fire();
            })
            .addTo(this);
    if (_addCoinBtn)
        _addCoinBtn->onClick()
            .subscribe([this](engine::Unit) {
                RequestReward(RewardType::LoseCoin, [this] {
                    Pay(_mult * _coinCount);
                    NextAction.Fire();
                });
            })
            .addTo(this);
    if (_skipLevelBtn)
        _skipLevelBtn->onClick()
            .subscribe([this](engine::Unit) {
                RequestReward(RewardType::SkipLevel, [this] {
                    Pay(_coinCount);
                    if (auto stage = Service::Stage()) stage->ResetNowStage();
                    if (auto player = Service::Player()) {
                        // Read before the number goes up, so both clear events carry the stage
                        // being skipped, not the next one.
                        const int n = player->CurrentStageNum();
                        if (auto analytics = Service::Analytics()) {
                            analytics->SendClearEvent(n);
                            analytics->SendTenjinClearEvent(n);
                        }
                        player->InCreaseCurrentStageNum();
                    }
                    NextAction.Fire();
                });
            })
            .addTo(this);
}

void GameOverPanel::RequestReward(RewardType type, std::function<void()> onSuccess) {
    if (!CanTap()) return;
    screens::PlayMediumVibration();
    _reward.Request(type, [this, onSuccess = std::move(onSuccess)] {
        // CanTap was checked at the tap; the ad answers later, so the panel's state is looked at
        // again before paying.
        if (!NextAction.Fired()) onSuccess();
    });
}

void GameOverPanel::Pay(int coins) {
    if (auto player = Service::Player()) player->AddCoin(coins);
    _paidCoins += coins;
}
