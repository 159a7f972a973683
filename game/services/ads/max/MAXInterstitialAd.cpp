/*
 * Takes one interstitial unit through load, show and close. LoadAd must come first, since it
 * stores the id and subscribes the events that later lead to OnAdHidden.
 */
#include "game/services/ads/max/MAXInterstitialAd.h"

#include "game/services/ads/AdsType.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/FirebaseService.h"
#include "game/services/manager/Service.h"
#include "platform/sdk/ads/Ads.h"

namespace sdk = platform::sdk;

MAXInterstitialAd::~MAXInterstitialAd() {
    DisposeAd();
}

void MAXInterstitialAd::LoadAd(const std::string& adUnitId) {
    AdUnitId = adUnitId;
    DisposeAd();
    SubscribeFullScreenEvents(sdk::ads().interstitialEvents());
    LoadInterstitial();
}

void MAXInterstitialAd::LoadInterstitial() {
    sdk::ads().loadInterstitial(AdUnitId);
}

bool MAXInterstitialAd::Show() {
    if (!sdk::ads().isInterstitialReady(AdUnitId)) return false;
    // The readiness test comes first, so a refused show neither runs WillShow nor sends events.
    Run(WillShow);
    if (auto analytics = Service::Analytics()) analytics->SendShowAds(AdsType::Interstitial);
    if (auto firebase = Service::Firebase()) firebase->SendAdEvent(AdsType::Interstitial);
    sdk::ads().showInterstitial(AdUnitId);
    return true;
}

void MAXInterstitialAd::Hide() {
    DisposeAd();
}

void MAXInterstitialAd::OnAdHidden() {
    DisposeAd();
    // Requested before OnClosed, so the next ad is already asked for when the hook runs.
    LoadInterstitial();
    Run(OnClosed);
}
