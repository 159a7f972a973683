/*
 * Creates one banner unit and switches it on and off, with IsShow tying an SDK hide to an earlier
 * show.
 */
#include "game/services/ads/max/MAXBannerAd.h"

#include "platform/sdk/ads/Ads.h"

void MAXBannerAd::LoadAd(const std::string& adUnitId, platform::sdk::AdViewPosition position) {
    if (!_isMasterEnabled) return;
    AdUnitId = adUnitId;
    platform::sdk::ads().createBanner(AdUnitId, position);
}

bool MAXBannerAd::Show() {
    if (!_isMasterEnabled) return false;
    Run(WillShow);
    platform::sdk::ads().showBanner(AdUnitId);
    IsShow = true;
    return true;
}

void MAXBannerAd::Hide() {
    // After a Show, the first Hide reaches the SDK and clears IsShow; a second one returns here.
    if (!_isMasterEnabled || !IsShow) return;
    platform::sdk::ads().hideBanner(AdUnitId);
    IsShow = false;
}
