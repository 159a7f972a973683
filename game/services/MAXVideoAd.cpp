/*
 * Runs a rewarded ad through its cycle of load, show and reload, driven by SDK events. LoadAd must
 * come first: it stores the unit id that the readiness check, the loads and the event filters use.
 * The private handlers pass each outcome to the owner's hook and, except after a successful load,
 * lead to another request.
 */
#include "game/services/MAXVideoAd.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/rx/Timers.h"
#include "game/framework/manager/Service.h"
#include "game/services/AdsType.h"
#include "game/services/AnalyticsService.h"
#include "game/services/FirebaseService.h"
#include "platform/sdk/ads/Ads.h"

namespace sdk = platform::sdk;

MAXVideoAd::~MAXVideoAd() {
    DisposeAd();
}

double MAXVideoAd::RetryDelaySeconds(int attempt) {
    // The clamp stops the doubling at 64 s and keeps the shift in range: attempt 3 gives 8,
    // attempts 6 and 20 both give 64.
    return static_cast<double>(1 << std::clamp(attempt, 0, 6));
}

void MAXVideoAd::LoadAd(const std::string& adUnitId) {
    AdUnitId = adUnitId;
    DisposeAd();
    subscriptions_.clear();
    auto& ev = sdk::ads().rewardedEvents();
    // The events carry a unit id, and those of other units are dropped; AdUnitId is read when the
    // event arrives, not when it is subscribed.
    auto mine = [this](const std::string& unit) { return unit == AdUnitId; };
    subscriptions_.push_back(ev.onLoaded.subscribe([this, mine](const std::string& unit, const sdk::AdInfo&) {
        if (mine(unit)) OnAdLoaded();
    }));
    subscriptions_.push_back(
        ev.onLoadFailed.subscribe([this, mine](const std::string& unit, const sdk::AdError&) {
            if (mine(unit)) OnAdLoadFailed();
        }));
    subscriptions_.push_back(
        ev.onDisplayed.subscribe([this, mine](const std::string& unit, const sdk::AdInfo&) {
            if (mine(unit)) Run(OnDisplayed);
        }));
    subscriptions_.push_back(ev.onClicked.subscribe([](const std::string&, const sdk::AdInfo&) {}));
    subscriptions_.push_back(ev.onRevenuePaid.subscribe([](const std::string&, const sdk::AdInfo&) {}));
    subscriptions_.push_back(ev.onHidden.subscribe([this, mine](const std::string& unit, const sdk::AdInfo&) {
        if (mine(unit)) OnAdHidden();
    }));
    subscriptions_.push_back(ev.onDisplayFailed.subscribe(
        [this, mine](const std::string& unit, const sdk::AdError&, const sdk::AdInfo&) {
            if (mine(unit)) OnAdDisplayFailed();
        }));
    subscriptions_.push_back(ev.onReceivedReward.subscribe(
        [this, mine](const std::string& unit, const sdk::AdReward&, const sdk::AdInfo&) {
            if (mine(unit)) Run(OnVideoAdSucceeded);
        }));
    LoadRewardedAd();
}

void MAXVideoAd::LoadRewardedAd() {
    sdk::ads().loadRewarded(AdUnitId);
}

bool MAXVideoAd::IsRewardReady() {
    return sdk::ads().isRewardedReady(AdUnitId);
}

// True means the show was requested, not that the ad is on screen: OnDisplayed or
// OnAdDisplayFailed tells that later.
bool MAXVideoAd::Show() {
    if (!IsRewardReady()) return false;
    Run(WillShow);
    if (auto analytics = Service::Analytics()) analytics->SendShowAds(AdsType::Reward);
    if (auto firebase = Service::Firebase()) firebase->SendAdEvent(AdsType::Reward);
    sdk::ads().showRewarded(AdUnitId);
    IsShow = true;
    return true;
}

void MAXVideoAd::OnAdLoaded() {
    RunOnce(OnLoaded);
    retryAttempt = 0;
}

void MAXVideoAd::OnAdLoadFailed() {
    // Counted before the delay is worked out, so the first failure waits 2 s, not 1.
    ++retryAttempt;
    const double delay = RetryDelaySeconds(retryAttempt);
    engine::log::debug(std::string("[MAXVideoAd] ") + "load failed; next try in " +
                       std::to_string(static_cast<int>(delay)) + " s");
    // The timer belongs to this wrapper: it ends with it, so `this` stays valid inside.
    retryTimer_ = engine::rx::timer(delay, engine::Clock::Unscaled).subscribe([this](const int64_t&) {
        LoadRewardedAd();
    });
    RunOnce(OnFailedToLoad);
}

void MAXVideoAd::OnAdHidden() {
    IsShow = false;
    Run(OnVideoAdClosed);
    // A shown ad is used up, so the next is requested as soon as the close hook has run.
    LoadRewardedAd();
}

void MAXVideoAd::OnAdDisplayFailed() {
    LoadRewardedAd();
    RunOnce(OnFailed);
}
