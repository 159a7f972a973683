#pragma once
// A popup's rewarded ad, one at a time. While it is pending the popup's other buttons take no tap
// (they are made non-interactable and given back afterwards), and a second tap on the reward
// button asks nothing. A result that arrives after the owner's lifetime has ended (the popup
// closed, its scene replaced) touches nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "game/services/ads/RewardType.h"

class PopupRewardAd {
public:
    using Action = std::function<void()>;

    PopupRewardAd() = default;
    PopupRewardAd(engine::Lifetime owner, std::vector<engine::Ref<engine::Button>> locked);

    // False when one is pending already or there is no ad service. The will-show action sends
    // `type` to analytics unless it is RewardType::None.
    bool Request(RewardType type, Action onSuccess, Action onFailed = {});
    bool IsPending() const { return _state && _state->pending; }

    // Medium haptic of the popups' buttons.
    static void Vibrate();

private:
    struct State {
        engine::Lifetime owner;
        std::vector<engine::Ref<engine::Button>> locked;
        std::vector<bool> wasInteractable;
        bool pending = false;
    };
    static void Settle(State& state);

    std::shared_ptr<State> _state;
};
