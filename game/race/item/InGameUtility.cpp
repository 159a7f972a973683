/*
 * Runs one rewarded-ad request whose outcome can arrive from the ad service or from a tap on the
 * covering button. Both sides hold the same shared request record, which keeps it alive after the
 * call returns. Its settled flag lets the first outcome through and turns later callbacks into
 * no-ops.
 */
#include "game/race/item/InGameUtility.h"

#include <memory>

#include "engine/core/Time.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/race/item/FullScreenButton.h"
#include "game/race/manager/AutoAdManager.h"
#include "game/services/ads/AdService.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/manager/Service.h"

namespace {

struct PendingAd {
    RewardType rewardType = RewardType::None;
    InGameUtility::Action onSuccess;
    InGameUtility::Action onFailed;
    engine::Ref<FullScreenButton> button;
    bool settled = false;

    void DiscardButton() {
        if (button) button->Discard();
        button.reset();
    }
    void WillShow() {
        // A late will-show would set the time scale to 0 with no outcome left to restore it.
        if (settled) return;
        engine::Time::setTimeScale(0.0);
        if (auto analytics = Service::Analytics()) analytics->SendRewardType(rewardType);
    }
    void Succeed() {
        if (settled) return;
        // Set before any callback runs, so an outcome arriving from inside onSuccess is ignored.
        settled = true;
        engine::Time::setTimeScale(1.0);
        if (auto autoAd = AutoAdManager::I()) autoAd->ResetPlayTimer();
        if (auto popups = QFPopupManager::I()) popups->DestroyAdTimer();
        if (auto autoAd = AutoAdManager::I()) autoAd->InGameAutoAdStream.dispose();
        if (onSuccess) onSuccess();
        DiscardButton();
    }
    void Fail() {
        if (settled) return;
        settled = true;
        engine::Time::setTimeScale(1.0);
        if (onFailed) onFailed();
        DiscardButton();
    }
};

}  // namespace

void InGameUtility::PlayInGameRewardVideoAd(RewardType rewardType, Action onSuccess, Action onFailed) {
    auto pending = std::make_shared<PendingAd>();
    pending->rewardType = rewardType;
    pending->onSuccess = std::move(onSuccess);
    pending->onFailed = std::move(onFailed);
    pending->button = FullScreenButton::Create();
    // The button may be empty; the request then goes on and only the ad service can settle it.
    if (pending->button) pending->button->Initialize([pending] { pending->Fail(); });

    auto ad = Service::Ad();
    if (!ad) {
        // Without an ad service onFailed runs before this function returns.
        pending->Fail();
        return;
    }
    // Closed before the reward: the race stays frozen under the button until the player taps it.
    ad->ShowRewardVideoAd([pending] { pending->Succeed(); }, [pending] { pending->Fail(); },
                          [pending] { pending->WillShow(); }, [] {});
}
