/*
 * Shows the session reward's numbers and plays the coin burst that leads to the new balance. awake
 * finds the parts and prepares the MoneyEffect, Init writes the numbers, and ShowAnimation starts
 * the coins and waits on a flag that the first coin's callback sets. A template without the effect
 * object still works: the balance then changes at once.
 */
#include "game/screens/reward/SessionRewardPopup.h"

#include <memory>

#include "engine/core/Text.h"
#include "engine/task/Waits.h"
#include "engine/ui/canvas/RectTransform.h"

namespace {

std::string digits(int v) {
    return engine::text::toString(static_cast<int64_t>(v));
}

}  // namespace

void SessionRewardPopup::awake() {
    BasePopup::awake();
    RewardBtn = FindPart<engine::Button>("RewardBtn");
    ClaimBtn = FindPart<engine::Button>("ClaimBtn");
    _coin = FindPart<engine::Text>("Coin");
    _claimCoin = FindPart<engine::Text>("ClaimCoin");
    _mult = FindPart<engine::Text>("Mult");
    auto effect = FindPart("MoneyEffect");
    if (!effect) return;
    _moneyEffect = effect->getComponent<MoneyEffect>();
    // The component is added when the template has just the bare object. References already set on
    // an existing component are kept; the gaps are filled below.
    if (!_moneyEffect) _moneyEffect = effect->addComponent<MoneyEffect>();
    // The coins fly from the claim amount to the balance's coin icon.
    if (!_moneyEffect->_coinImage) _moneyEffect->_coinImage = FindPart<engine::Image>("CoinImage");
    if (!_moneyEffect->_startUIPos && _claimCoin)
        _moneyEffect->_startUIPos = _claimCoin->gameObject().transform().ref();
    if (!_moneyEffect->_endUIPos)
        if (auto icon = FindPart("CoinIcon")) _moneyEffect->_endUIPos = icon->transform().ref();
    // The scatter stays inside the window whatever the screen's scale.
    if (auto window = FindPart<engine::RectTransform>("Window")) {
        engine::Vec3 corners[4];
        window->worldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their differences give the window's world
        // size. A window 1000 wide and 1500 high gives offsets of up to 350 sideways and 300 up or
        // down.
        const float halfWidth = (corners[2].x - corners[0].x) * 0.35f;
        const float halfHeight = (corners[2].y - corners[0].y) * 0.2f;
        _moneyEffect->_minX = -halfWidth;
        _moneyEffect->_maxX = halfWidth;
        _moneyEffect->_minY = -halfHeight;
        _moneyEffect->_maxY = halfHeight;
    }
}

void SessionRewardPopup::Init(int coin, int claimCoin, int mult) {
    BasePopup::Init();
    SetCoin(coin);
    if (_claimCoin) _claimCoin->setText(digits(claimCoin));
    // The two escaped bytes are the UTF-8 form of the multiplication sign, so a mult of 3 reads
    // "×3".
    if (_mult) _mult->setText("\xC3\x97" + digits(mult));
}

void SessionRewardPopup::SetCoin(int coin) {
    if (_coin) _coin->setText(digits(coin));
}

engine::Task<void> SessionRewardPopup::ShowAnimation(int coin, std::function<void()> callBack) {
    auto self = engine::ref(*this);
    // Shared between the coin's callback and this coroutine, because either may outlive the other.
    auto landed = std::make_shared<bool>(false);
    auto effect = _moneyEffect;
    if (effect) {
        effect->PlayEffect([self, landed, coin] {
            *landed = true;
            if (self) self->SetCoin(coin);
        });
        // Starts at 1 because the coin with the callback is the first of the BurstCount; these
        // others only add to the picture.
        for (int i = 1; i < BurstCount; ++i) effect->PlayEffect();
    } else {
        *landed = true;
        SetCoin(coin);
    }
    // A popup gone meanwhile ends the wait without the callback.
    auto wait = engine::task::waitUntil([landed, self] { return *landed || !self; });
    co_await std::move(wait);
    if (self && callBack) callBack();
}
