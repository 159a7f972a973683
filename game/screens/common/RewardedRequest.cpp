#include "game/screens/common/RewardedRequest.h"

#include "game/services/ads/AdService.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/manager/Service.h"

namespace game::screens {

bool RewardedRequest::Request(engine::Component& owner, RewardType type, std::function<void()> onSuccess) {
    auto ad = Service::Ad();
    if (*pending_ || !ad) return false;
    *pending_ = true;
    auto self = engine::ref(owner);
    ad->ShowRewardVideoAd(
        [pending = pending_, self, onSuccess = std::move(onSuccess)] {
            *pending = false;
            if (self && onSuccess) onSuccess();
        },
        [pending = pending_] { *pending = false; },
        [type] {
            if (auto analytics = Service::Analytics()) analytics->SendRewardType(type);
        });
    return true;
}

}  // namespace game::screens
