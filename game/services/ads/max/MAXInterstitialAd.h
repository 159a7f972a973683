#pragma once
// The interstitial format: loads its unit, shows it when one is ready and reloads by itself after
// every close, with the shared full-screen load cycle (QFAbstractAd).
//
// Hooks: WillShow runs inside Show(); OnClosed runs when the ad is hidden.
#include <string>

#include "game/services/ads/max/QFAbstractAd.h"

class MAXInterstitialAd : public QFAbstractAd {
public:
    MAXInterstitialAd() = default;
    ~MAXInterstitialAd() override;

    // Stores the unit, subscribes the SDK's interstitial events (replacing any earlier
    // subscription) and loads.
    void LoadAd(const std::string& adUnitId);
    void LoadInterstitial();
    // False when no interstitial is ready; otherwise WillShow, the "Ads" events, the SDK show.
    bool Show() override;
    void Hide() override;
    void DisposeAd() override {}

protected:
    const char* AdName() const override { return "MAXInterstitialAd"; }
    void ReloadAd() override { LoadInterstitial(); }
    void OnAdHidden() override;
};
