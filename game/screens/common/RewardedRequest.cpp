/*
 * Guards one rewarded ad request with a state block that the object shares with its ad callbacks.
 * Request locks the buttons and gives the ad service two callbacks that hold the state only
 * weakly. Whichever answers first settles the state and then runs its action.
 */
#include "game/screens/common/RewardedRequest.h"

#include "game/services/ads/AdService.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/manager/Service.h"

namespace game::screens {

RewardedRequest::RewardedRequest(engine::Lifetime owner, std::vector<engine::Ref<engine::Button>> locked)
    : _state(std::make_shared<State>()) {
    _state->owner = std::move(owner);
    _state->locked = std::move(locked);
}

bool RewardedRequest::CanRequest() const {
    return _state && !_state->pending && !_state->owner.ended() && Service::Ad();
}

bool RewardedRequest::Request(RewardType type, Action onSuccess, Action onFailed) {
    if (!CanRequest()) return false;
    auto ad = Service::Ad();
    State& s = *_state;
    s.pending = true;
    s.wasInteractable.clear();
    for (auto& button : s.locked) {
        // The earlier value is kept, so a button that was already disabled stays disabled after
        // the ad.
        s.wasInteractable.push_back(button && button->interactable);
        if (button) button->interactable = false;
    }
    // Weak, so an ad still on its way does not keep the state alive once the request object is
    // destroyed.
    std::weak_ptr<State> weak = _state;
    auto finish = [weak](const Action& action) {
        auto state = weak.lock();
        if (!state || !state->pending || state->owner.ended()) return;
        // Settled before the action runs, so the action finds the buttons restored and may itself
        // start a new request.
        Settle(*state);
        if (action) action();
    };
    Action willShow;
    if (type != RewardType::None)
        willShow = [type] {
            if (auto analytics = Service::Analytics()) analytics->SendRewardType(type);
        };
    // A refusal comes back inside this call, so everything above is in place before it.
    ad->ShowRewardVideoAd([finish, onSuccess = std::move(onSuccess)] { finish(onSuccess); },
                          [finish, onFailed = std::move(onFailed)] { finish(onFailed); },
                          std::move(willShow));
    return true;
}

void RewardedRequest::Settle(State& state) {
    state.pending = false;
    for (size_t i = 0; i < state.locked.size(); ++i)
        if (auto& button = state.locked[i]; button && i < state.wasInteractable.size())
            button->interactable = state.wasInteractable[i];
}

}  // namespace game::screens
