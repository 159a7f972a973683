#pragma once
// One rewarded ad at a time for a screen element (a panel, a button, a popup). While its ad is on
// its way Pending() is true and a second request asks nothing; the buttons it was given take no
// tap meanwhile (made non-interactable, given back afterwards). The ad's end clears it whichever
// way the ad ends, so a failed or closed ad leaves the reward usable again. A result that arrives
// after the owner's lifetime has ended (the element gone, its scene replaced) touches nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "game/services/ads/RewardType.h"

namespace game::screens {

class RewardedRequest {
public:
    using Action = std::function<void()>;

    // Asks nothing until it is given its owner.
    RewardedRequest() = default;
    explicit RewardedRequest(engine::Lifetime owner, std::vector<engine::Ref<engine::Button>> locked = {});

    // Whether Request would ask now: an owner still alive, no ad on its way, an ad service.
    bool CanRequest() const;
    // False, with nothing asked, when it cannot. The will-show sends `type` to analytics unless
    // it is RewardType::None.
    bool Request(RewardType type, Action onSuccess, Action onFailed = {});
    bool Pending() const { return _state && _state->pending; }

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

}  // namespace game::screens
