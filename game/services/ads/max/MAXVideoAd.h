#pragma once
// The rewarded-video format: loads its unit, shows it when one is ready and reloads by itself
// after every close, with the shared full-screen load cycle (QFAbstractAd).
//
// Hooks: WillShow runs inside Show(); OnVideoAdSucceeded runs when the reward is granted,
// OnVideoAdClosed when the ad is hidden.
#include <string>

#include "game/services/ads/max/QFAbstractAd.h"

class MAXVideoAd : public QFAbstractAd {
public:
    MAXVideoAd() = default;
    ~MAXVideoAd() override;

    // Stores the unit, subscribes the SDK's rewarded events (replacing any earlier subscription)
    // and loads.
    void LoadAd(const std::string& adUnitId);
    void LoadRewardedAd();
    bool IsRewardReady();
    // False when no rewarded ad is ready; otherwise WillShow, the "Ads" events, the SDK show.
    bool Show() override;
    void Hide() override {}
    void DisposeAd() override {}

protected:
    const char* AdName() const override { return "MAXVideoAd"; }
    void ReloadAd() override { LoadRewardedAd(); }
    void OnAdHidden() override;
};
