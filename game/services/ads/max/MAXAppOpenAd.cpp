/*
 * Keeps the app-open unit id between calls, so Show can test, show or reload the unit that LoadAd
 * last stored.
 */
#include "game/services/ads/max/MAXAppOpenAd.h"

#include "platform/sdk/ads/Ads.h"

void MAXAppOpenAd::LoadAd(const std::string& adUnitId) {
    if (!adUnitId.empty()) AdUnitId = adUnitId;
    platform::sdk::ads().loadAppOpen(AdUnitId);
}

bool MAXAppOpenAd::Show() {
    auto& ads = platform::sdk::ads();
    const bool ready = ads.isAppOpenReady(AdUnitId);
    if (ready)
        ads.showAppOpen(AdUnitId);
    else
        ads.loadAppOpen(AdUnitId);
    return ready;
}
