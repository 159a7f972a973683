/*
 * Takes one rewarded unit through load, show, reward and close. LoadAd subscribes before it loads,
 * so the load's own result is heard; the reward and the close arrive as separate events with
 * separate hooks.
 */
#include "game/services/ads/max/MAXVideoAd.h"

#include "game/services/ads/AdsType.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/FirebaseService.h"
#include "game/services/manager/Service.h"
#include "platform/sdk/ads/Ads.h"

namespace sdk = platform::sdk;

MAXVideoAd::~MAXVideoAd() {
    DisposeAd();
}

void MAXVideoAd::LoadAd(const std::string& adUnitId) {
    AdUnitId = adUnitId;
    DisposeAd();
    auto& ev = sdk::ads().rewardedEvents();
    SubscribeFullScreenEvents(ev);
    KeepSubscription(ev.onRevenuePaid.subscribe([](const std::string&, const sdk::AdInfo&) {}));
    // Added after SubscribeFullScreenEvents, which clears the list and would drop this listener.
    SubscribeUnit(ev.onReceivedReward, [this] { Run(OnVideoAdSucceeded); });
    LoadRewardedAd();
}

void MAXVideoAd::LoadRewardedAd() {
    sdk::ads().loadRewarded(AdUnitId);
}

bool MAXVideoAd::IsRewardReady() {
    return sdk::ads().isRewardedReady(AdUnitId);
}

bool MAXVideoAd::Show() {
    if (!IsRewardReady()) return false;
    Run(WillShow);
    if (auto analytics = Service::Analytics()) analytics->SendShowAds(AdsType::Reward);
    if (auto firebase = Service::Firebase()) firebase->SendAdEvent(AdsType::Reward);
    sdk::ads().showRewarded(AdUnitId);
    IsShow = true;
    return true;
}

void MAXVideoAd::OnAdHidden() {
    IsShow = false;
    // Runs before the reload, so a request closed without its reward has ended before a failed
    // reload can report.
    Run(OnVideoAdClosed);
    LoadRewardedAd();
}
