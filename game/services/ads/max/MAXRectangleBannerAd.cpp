/*
 * Creates, shows and hides one rectangle unit. IsShow lets Hide reach the SDK only after a Show,
 * and a second Hide in a row returns early.
 */
#include "game/services/ads/max/MAXRectangleBannerAd.h"

#include "platform/sdk/ads/Ads.h"

void MAXRectangleBannerAd::LoadAd(const std::string& adUnitId, platform::sdk::AdViewPosition position) {
    AdUnitId = adUnitId;
    platform::sdk::ads().createMRec(AdUnitId, position);
}

bool MAXRectangleBannerAd::Show() {
    Run(WillShow);
    platform::sdk::ads().showMRec(AdUnitId);
    IsShow = true;
    return true;
}

void MAXRectangleBannerAd::Hide() {
    if (!IsShow) return;
    platform::sdk::ads().hideMRec(AdUnitId);
    IsShow = false;
}
