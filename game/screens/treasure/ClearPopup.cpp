/*
 * Holds the stage's coins in _coins until the player leaves. Init sets the amount, draws the
 * multiplier and decides whether an interstitial will follow. The rewarded ad only raises the held
 * amount; OnNext is the single place that pays it out, after which it loads the next scene.
 */
#include "game/screens/treasure/ClearPopup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/base/constants/ParamKey.h"
#include "game/screens/common/ScreenActions.h"
#include "game/services/ads/AdService.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/StageService.h"

void ClearPopup::awake() {
    BasePopup::awake();
    _nextBtn = FindPart<engine::Button>("NextBtn");
    _rewardBtn = FindPart<engine::Button>("RewardBtn");
    _coinText = FindPart<engine::Text>("CoinText");
    _rewardMultText = FindPart<engine::Text>("RewardMultText");
    // Needs _nextBtn, so it has to come after the button is found.
    _rewardAd = game::screens::RewardedRequest(lifetime(), {_nextBtn});
}

void ClearPopup::Init(const StageOrderDTO& order) {
    BasePopup::Init();
    _coins = order.Coin;
    if (_coinText) _coinText->setText(game::screens::WithNumber("+", _coins));

    auto params = Service::Param();
    auto param = [&params](std::string_view key) { return params ? params->GetParam(key) : 0.0f; };
    _mult = ParameterService::ToInt(param(ParamKey::clear_get_normal_coin_mult));
    const int r = engine::Random::stream("ui").rangeInt(1, 100);
    // The draw is compared as a fraction: at a rate of 0.25 a draw of 25 takes the bonus
    // multiplier and 26 keeps the normal one. A rate of 0 never wins, since the lowest draw is
    // 0.01.
    if (param(ParamKey::clear_bonus_rate) >= static_cast<float>(r) / 100.0f)
        _mult = ParameterService::ToInt(param(ParamKey::clear_get_bonus_coin_mult));
    if (_rewardMultText) _rewardMultText->setText(game::screens::WithNumber("\xC3\x97", _mult));

    auto stage = Service::Stage();
    const size_t orderRows = stage ? stage->StageOrders().size() : 0;
    // With 50 rows, order 51 is the first to use the interval instead of its own ads flag.
    if (order.Id > static_cast<int>(orderRows)) {
        const int interval =
            ParameterService::ToInt(param(ParamKey::show_interval_ads_over_preparation_stage));
        // Counted up before the test, so from a count of 0 an interval of 3 shows the ad on the
        // 3rd, 6th and 9th such order.
        const int count = stage ? ++stage->OverPreparationCount : 0;
        if (interval > 0)
            _showInterstitial = count % interval == 0;
        else
            engine::log::warn("clear popup: no interstitial interval past the stage orders (" +
                              std::string(ParamKey::show_interval_ads_over_preparation_stage) + " is 0)");
    } else {
        _showInterstitial = order.IsShowAds != 0;
    }

    if (_rewardBtn) _rewardBtn->onClick().subscribe([this](engine::Unit) { OnReward(); }).addTo(lifetime());
    if (_nextBtn) _nextBtn->onClick().subscribe([this](engine::Unit) { OnNext(); }).addTo(lifetime());
}

void ClearPopup::OnReward() {
    if (_left || _rewardAd.Pending()) return;
    game::screens::PlayMediumVibration();
    _rewardAd.Request(RewardType::None, [this] {
        // Happens in the request's callback, not on the tap: 40 coins with a multiplier of 3
        // become 120. Hiding the button then prevents a second multiplication.
        _coins *= _mult;
        if (_coinText) _coinText->setText(game::screens::WithNumber("+", _coins));
        if (_rewardBtn) _rewardBtn->gameObject().setActive(false);
    });
}

void ClearPopup::OnNext() {
    // Waiting for a pending ad keeps the player from leaving with the amount not yet multiplied.
    if (_left || _rewardAd.Pending()) return;
    // Set before paying, so a second tap while the scene loads adds no coins.
    _left = true;
    game::screens::PlayMediumVibration();
    if (auto player = Service::Player()) player->AddCoin(_coins);
    if (_showInterstitial)
        if (auto ad = Service::Ad()) ad->ShowFullScreenAd(nullptr);
    engine::Scenes::load(std::string(GlobalSceneName::InGame));
}
