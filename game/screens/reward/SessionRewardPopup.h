#pragma once
// The session reward: the balance, the claim amount and the ad multiplier ("×3"). The opening
// flow attaches the two buttons; ShowAnimation bursts the coins and moves the balance to its new
// value when the first coin lands.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/framework/popup/BasePopup.h"
#include "game/screens/reward/MoneyEffect.h"

class SessionRewardPopup : public BasePopup {
public:
    static constexpr int BurstCount = 31;

    engine::Ref<engine::Button> RewardBtn;
    engine::Ref<engine::Button> ClaimBtn;
    engine::Ref<engine::Text> _coin;
    engine::Ref<engine::Text> _claimCoin;
    engine::Ref<engine::Text> _mult;
    engine::Ref<MoneyEffect> _moneyEffect;

    using BasePopup::Init;
    void Init(int coin, int claimCoin, int mult);
    void SetCoin(int coin);
    // Step sequence: 31 coin bursts; the balance reads `coin` when the first has landed; then
    // callBack.
    engine::Task<void> ShowAnimation(int coin, std::function<void()> callBack);

protected:
    void awake() override;
};
