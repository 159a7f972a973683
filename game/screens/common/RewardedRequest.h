#pragma once
// One rewarded ad at a time for a screen element. While its ad is on its way Pending() is true
// (the screen's other buttons then take no tap); the ad's end clears it whichever way the ad
// ends. onSuccess runs only while its owner still exists: an ad that answers after the screen
// is gone changes nothing.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "game/services/ads/RewardType.h"

namespace game::screens {

class RewardedRequest {
public:
    bool Pending() const { return *pending_; }
    // Asks for the ad (its will-show sends `type`); false, with nothing asked, while an earlier
    // request is on its way or without the ad service.
    bool Request(engine::Component& owner, RewardType type, std::function<void()> onSuccess);

private:
    std::shared_ptr<bool> pending_ = std::make_shared<bool>(false);
};

}  // namespace game::screens
