/*
 * Runs the clear panel on one growing angle, _arrowRate: PingPong folds it into a swing,
 * ShareUnderArrow turns the swing into a percentage, and SegmentAt picks the segment whose
 * multiplier applies. Init comes first, since it builds the roulette, sets the coin count and
 * connects the buttons. The reward button pays from the ad's success callback, the next button at
 * the tap. NextAction's fired state then turns away later taps.
 */
#include "game/screens/result/ClearPanel.h"

#include <cmath>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/rx/FrameStreams.h"
#include "engine/rx/Timers.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/base/constants/ParamKey.h"
#include "game/content/ui/UiKit.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/screens/common/ScreenActions.h"
#include "game/services/ads/AdService.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/StageService.h"

using game::content::UiKit;
using game::screens::ParamFlag;
using game::screens::WithNumber;

void ClearPanel::Init(const StageOrderDTO& order) {
    const bool beforeAd = ParamFlag(ParamKey::show_before_win_ad);
    const bool afterAd = ParamFlag(ParamKey::show_after_win_ad);
    if (beforeAd) game::screens::RequestInterstitial(InterType::Clear);

    if (auto popups = QFPopupManager::I()) popups->ShowWallet();
    if (auto ad = Service::Ad()) {
        ad->HideBannerBottom();
        ad->ShowRectangleBanner();
    }
    SetUpRoulette();

    const float bonusRate = Service::Stage() ? Service::Stage()->BonusRate : 1.0f;
    // The cast drops the fraction: 25 coins at a BonusRate of 1.5 give 37.5 and so 37. The
    // multiplier is applied to this whole number.
    _coinCount = static_cast<int>(static_cast<float>(order.Coin) * bonusRate);
    if (_getCoinText) _getCoinText->setText(WithNumber("$", _coinCount, " is enough"));

    // Leaving early cancels the timer started after a reward, so it does not fire NextAction a
    // second time.
    NextAction.Add([self = engine::ref(*this)] {
        if (self) self->_autoNextStream.dispose();
        engine::Resources::unloadUnused();
    });

    _reward = game::screens::RewardedRequest(lifetime());
    if (_rewardBtn) _rewardBtn->onClick().subscribe([this](engine::Unit) { OnTapReward(); }).addTo(this);
    if (_nextBtn) _nextBtn->onClick().subscribe([this](engine::Unit) { OnTapNext(); }).addTo(this);
    _afterAd = afterAd;

    _arrowStream = engine::rx::everyUpdate().subscribe([this](int64_t) {
        if (!_activeArrowMove) return;
        _arrowRate += 180.0f * static_cast<float>(engine::Time::dt());
        UpdateBonusRate();
        UpdateArrowIcon();
    });
}

// Builds the half circle from overlapping fills: each cell is filled up to the running sum, and
// the shorter ones lying on top leave just its own slice in view. With shares of 20 and 30 the
// second cell fills 0.5, and the first covers its first 0.2.
void ClearPanel::SetUpRoulette() {
    if (!_rateCellObj || !_cellParentTrn) return;
    const float parentHeight =
        _bonusRouletteParentTrn ? UiKit::RectOf(_bonusRouletteParentTrn->gameObject()).rect().height : 0.0f;
    float sum = 0.0f;
    for (size_t i = 0; i < _magnifyRateList.size(); ++i) {
        ArrowRateValue& segment = _magnifyRateList[i];
        sum += segment._rate;
        auto cell = engine::instantiate(_rateCellObj, _cellParentTrn);
        if (!cell) continue;
        cell->transform().setAsFirstSibling();  // later segments lie behind earlier ones
        auto& rect = UiKit::RectOf(*cell);
        rect.setAnchoredPosition({0, 0});
        segment._cell = cell;
        if (auto image = cell->getComponent<engine::Image>()) {
            if (!_colorList.empty()) image->color = _colorList[i % _colorList.size()];
            image->setFillAmount(sum / 100.0f);
        }
        if (auto on = cell->transform().find("On")) {
            segment._cellOn = on->gameObject().getComponent<engine::Image>();
            if (segment._cellOn) segment._cellOn->setFillAmount(sum / 100.0f);
        }

        if (!_textMagnificationObj || !_bonusRouletteParentTrn) continue;
        auto label = engine::instantiate(_textMagnificationObj, _bonusRouletteParentTrn);
        if (!label) continue;
        if (auto text = label->getComponent<engine::Text>())
            text->setText(WithNumber("x", segment._magnifyRate));
        const float r = rect.rect().width / 2;
        // The segment's middle in degrees from the left end, at 1.8 degrees per percent. A share
        // of 30 ending at 50 gives 1.8 * 35 = 63, and t becomes 117 degrees, counted from the
        // right as cosine and sine need.
        const float mid = 1.8f * (sum - segment._rate / 2);
        const float t = (180.0f - mid) * 3.14159265358979f / 180.0f;
        UiKit::RectOf(*label).setAnchoredPosition(
            {r * std::cos(t) / 1.4f, r * std::sin(t) / 1.4f - parentHeight / 2});
    }
}

float ClearPanel::PingPong(float arrowRate) {
    // fmod keeps the sign of its input, so a negative angle is lifted first. The fold then rises
    // and falls: 90 gives 90, 180 gives 180, 270 gives 90.
    float q = std::fmod(arrowRate, 360.0f);
    if (q < 0) q += 360.0f;
    return 180.0f - std::fabs(q - 180.0f);
}

float ClearPanel::ShareUnderArrow(float arrowRate) {
    return (180.0f - PingPong(arrowRate)) / 1.8f;
}

int ClearPanel::SegmentAt(const std::vector<ArrowRateValue>& segments, float pct) {
    float sum = 0.0f;
    for (size_t i = 0; i < segments.size(); ++i) {
        // A share exactly on a border belongs to the earlier segment: with 20, 30 and 50, a pct of
        // 50 stops at index 1.
        sum += segments[i]._rate;
        if (sum >= pct) return static_cast<int>(i);
    }
    return 0;
}

void ClearPanel::UpdateBonusRate() {
    const int index = SegmentAt(_magnifyRateList, ShareUnderArrow(_arrowRate));
    const int former = _bonusRateIndex;
    _bonusRatePrevIndex = former;
    _bonusRateIndex = index;
    if (index == former) return;
    if (_coinText) _coinText->setText(WithNumber("+", _coinCount * MultiplierAt(index)));
    for (size_t i = 0; i < _magnifyRateList.size(); ++i) {
        if (auto on = _magnifyRateList[i]._cellOn) on->gameObject().setActive(static_cast<int>(i) == index);
    }
}

void ClearPanel::UpdateArrowIcon() {
    if (!_arrowTrn) return;
    const engine::Vec3 e = _arrowTrn->localEulerAngles();
    // Shifted by 90 so that the middle of the swing leaves the arrow at 0 and the ends turn it by
    // 90 either way.
    _arrowTrn->setLocalEulerAngles({e.x, e.y, PingPong(_arrowRate) - 90.0f});
}

// Brings the index and the arrow up to the current angle before stopping, so the drawn arrow and
// the multiplier agree. The angle then stays put, which is why another try gets the same
// multiplier.
int ClearPanel::DetermineBonusRate() {
    UpdateBonusRate();
    UpdateArrowIcon();
    _activeArrowMove = false;
    return MultiplierAt(_bonusRateIndex);
}

void ClearPanel::StopRewardBtn() {
    _rewardDisabled = true;
    if (_rewardBtn) _rewardBtn->interactable = false;
}

void ClearPanel::DisableRewardBtn() {
    StopRewardBtn();
    if (_coinText) _coinText->setText(WithNumber({}, _coinCount * MultiplierAt(_bonusRateIndex)));
}

void ClearPanel::OnTapReward() {
    if (_rewardDisabled || _reward.Pending() || NextAction.Fired()) return;
    game::screens::PlayMediumVibration();
    const int mult = DetermineBonusRate();
    _reward.Request(RewardType::ClearRoulette, [this, mult] {
        DisableRewardBtn();
        if (_getCoinText) _getCoinText->setText("Tap to Next Stage");
        _isRewarded = true;
        Pay(_coinCount * mult);
        _autoNextStream = engine::rx::timer(2.0).subscribe([this](int64_t) { NextAction.Fire(); });
    });
}

void ClearPanel::OnTapNext() {
    if (NextAction.Fired() || _reward.Pending()) return;
    game::screens::PlayMediumVibration();
    NextAction.Fire();
    StopRewardBtn();
    if (_afterAd) game::screens::RequestInterstitial(InterType::Clear);
    // After a roulette payout the plain coins are skipped, as the multiplied amount already
    // contains them.
    if (!_isRewarded) Pay(_coinCount);
}

void ClearPanel::Pay(int coins) {
    if (auto player = Service::Player()) player->AddCoin(coins);
    _paidCoins += coins;
}

// An index outside the list counts as x1, so an empty roulette still yields the plain coins.
int ClearPanel::MultiplierAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_magnifyRateList.size())) return 1;
    return _magnifyRateList[static_cast<size_t>(index)]._magnifyRate;
}
