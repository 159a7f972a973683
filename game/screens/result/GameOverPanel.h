#pragma once
// The panel after a loss: Next pays the stage's coins; the add-coin button pays them times
// "gameover_get_normal_coin_mult" after a rewarded ad; the skip-level button pays the coins and
// moves on to the next stage after a rewarded ad. Each way out fires NextAction once.
//
// While one of its rewarded ads is on its way no other button takes a tap; a failed or closed ad
// leaves every button usable. An ad that answers after the panel is gone changes nothing.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/data/master/stage/StageOrderDTO.h"
#include "game/screens/common/NextActions.h"
#include "game/screens/common/RewardedRequest.h"
#include "game/services/ads/RewardType.h"

class GameOverPanel : public engine::Component {
public:
    // Set by the scene.
    engine::Ref<engine::Button> _nextBtn;
    engine::Ref<engine::Button> _addCoinBtn;
    engine::Ref<engine::Button> _skipLevelBtn;
    engine::Ref<engine::Text> _multText;
    engine::Ref<engine::Text> _multCoinText;

    int _coinCount = 0;
    // Run once, when the player leaves the panel.
    game::screens::NextActions NextAction;

    void Init(const StageOrderDTO& dto);

    int PaidCoins() const { return _paidCoins; }
    bool IsRewardPending() const { return _reward.Pending(); }
    bool HasLeft() const { return NextAction.Fired(); }

private:
    bool CanTap() const { return !NextAction.Fired() && !_reward.Pending(); }
    // A rewarded ad for `type`; `onSuccess` runs only while the panel is still up.
    void RequestReward(RewardType type, std::function<void()> onSuccess);
    void Pay(int coins);

    int _mult = 1;
    game::screens::RewardedRequest _reward;
    int _paidCoins = 0;
};
