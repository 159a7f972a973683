#pragma once
// The rewarded-video format: loads its unit, shows it when one is ready and reloads by itself
// after every close and display failure, and after a failed load with a growing back-off
// (2, 4, 8, 16, 32, then 64 s on the unscaled clock; a successful load starts it over).
//
// Hooks: OnLoaded and OnFailedToLoad run once per load and are emptied; WillShow runs inside
// Show(); OnVideoAdSucceeded runs when the reward is granted, OnVideoAdClosed when the ad is
// hidden; OnFailed runs once when the display fails.
#include <string>
#include <vector>

#include "engine/rx/Disposable.h"
#include "game/services/QFAbstractAd.h"

class MAXVideoAd : public QFAbstractAd {
public:
    MAXVideoAd() = default;
    ~MAXVideoAd() override;

    int retryAttempt = 0;

    // Stores the unit, subscribes the SDK's rewarded events (replacing any earlier subscription)
    // and loads.
    void LoadAd(const std::string& adUnitId);
    void LoadRewardedAd();
    bool IsRewardReady();
    // False when no rewarded ad is ready; otherwise WillShow, the "Ads" events, the SDK show.
    bool Show() override;
    void Hide() override {}
    void DisposeAd() override {}

    // Names the wrapper and its unit; the unit id is configuration, so keep it out of the log.
    std::string LogTag() const { return "[MAXVideoAd][" + AdUnitId + "] "; }
    // The wait before the reload that follows the n-th failure in a row.
    static double RetryDelaySeconds(int attempt);

private:
    void OnAdLoaded();
    void OnAdLoadFailed();
    void OnAdHidden();
    void OnAdDisplayFailed();

    std::vector<engine::Disposable> subscriptions_;
    engine::Disposable retryTimer_;
};
