#pragma once
// The game's one door to advertising: starts the ad SDK, passes the consent switches, decides
// whether an interstitial may be shown (the full-screen ad gate), shows interstitials, rewarded
// videos and the bottom banner, and mutes the game's sound while a full-screen ad is on screen.
//
// The ad contract, used by every caller (the race, the screens): each rewarded and interstitial
// request ends in exactly one of its caller actions, once.
//   ShowFullScreenAd   onFailed at once when the gate refuses, no interstitial is ready or one is
//                      already on its way; later when the display fails, or when will-show has not
//                      come within DefaultResultTimeoutSeconds (10 s). onSuccess once a shown
//                      interstitial has closed.
//   ShowRewardVideoAd  onFailed at once before the SDK is initialised, without a ready ad, or
//                      while another rewarded ad is on its way; later when the display fails, the
//                      ad is closed without its reward, or will-show has not come within
//                      "reward_video_ad_result_timeout" seconds (10 s when none). onSuccess when
//                      the reward is granted. A caller that must tell "closed before the reward"
//                      (the ad was on screen) from "not shown" passes onClosedEarly: it then runs
//                      instead of onFailed for that close, and onFailed means the ad never showed.
//                      Without it such a close is an onFailed, as for every caller of the
//                      three-action form.
// onWillShow runs at will-show, just before the SDK is asked to show. From will-show on the
// time-out no longer applies: only the ad's own end (reward, close, display failure; the SDK
// always delivers one) ends the request, so an ad slow to appear still pays its reward once.
// Where a caller expects silence after a close without a reward, it takes onFailed as that
// close. The volumes are restored from the player's profile whenever a request ends.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/rx/Disposable.h"
#include "game/services/ads/max/MAXAppOpenAd.h"
#include "game/services/ads/max/MAXBannerAd.h"
#include "game/services/ads/max/MAXInterstitialAd.h"
#include "game/services/ads/max/MAXRectangleBannerAd.h"
#include "game/services/ads/max/MAXVideoAd.h"

class AdService {
public:
    using Action = std::function<void()>;

    // Wait for the SDK to put an interstitial on screen, and for a rewarded ad when the master
    // data names no time-out of its own.
    static constexpr double DefaultResultTimeoutSeconds = 10.0;

    AdService() = default;
    ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    MAXInterstitialAd MAXInterStitialAdInstance;
    MAXBannerAd MAXBannerAdInstance;
    MAXRectangleBannerAd MAXRectangleBannerAdInstance;
    MAXVideoAd MAXVideoAdInstace;
    MAXAppOpenAd MAXAppOpenAdInstance;

    // True from the end of the SDK's initialised callback.
    bool IsMaxInitialized() const { return isMaxInitialized_; }

    // Sets the SDK key and user id and initialises the SDK; once it reports back, the banner,
    // interstitial and rewarded units are loaded, onSdkInit runs, and IsMaxInitialized turns true.
    void InitSdk(Action onSdkInit);
    // SDK user consent = enable, do-not-sell = !enable.
    void SetShareMyData(bool enable);

    // The full-screen ad gate: the launch's grace time, the interval since the last interstitial,
    // then a draw against "fullscreen_ad_rate".
    bool CanShowFullScreenAd();
    void ShowFullScreenAd(Action onSuccess, Action onFailed, Action onWillShow);
    void ShowFullScreenAd(Action callback);
    void ShowRewardVideoAd(Action onSuccess, Action onFailed, Action onWillShow,
                           Action onClosedEarly = nullptr);
    // False before initialisation or without a ready ad (the hooks are then left alone);
    // otherwise sets the rewarded wrapper's hooks and shows.
    bool ShowMAXVideoAd(Action willShowCB, Action successCB, Action failedCB, Action onClosedCB);
    bool IsRewardReady();

    // failedCB is not used.
    void ShowBannerBottom(Action failedCB);
    void HideBannerBottom();
    void ShowRectangleBanner();
    void ShowAppOpenAd();
    // The Android id of the first SdkIds row with that keyword, "" when none.
    std::string GetSdkId(std::string_view key) const;

    void ShowMAXBannerBottom() { ShowBannerBottom(nullptr); }
    void HideMAXBannerBannerBottom() { HideBannerBottom(); }
    void ShowMaxRectangleBanner() { ShowRectangleBanner(); }
    void HideRectangleBanner() { MAXRectangleBannerAdInstance.Hide(); }
    void HideMaxRectangleBanner() { MAXRectangleBannerAdInstance.Hide(); }
    void OnAppOpenDismissedEvent();
    void OnPause(bool paused) { (void)paused; }

private:
    struct Request;
    using RequestPtr = std::shared_ptr<Request>;

    void OnSdkInitialized(const Action& onSdkInit);
    // Marks the request done, stops its time-out and runs its success or failure action.
    void Finish(const RequestPtr& request, bool success);
    // Fails the request unless its ad is on screen within `seconds`, then runs `reload`.
    void WillShowReached(Request& request);
    void StartTimeout(const RequestPtr& request, double seconds, Action reload);
    void MuteVolumes();
    void RestoreVolumes();
    double RewardTimeoutSeconds() const;

    RequestPtr pendingFullScreen_;
    RequestPtr pendingReward_;
    engine::Disposable sdkInitialized_;
    bool isMaxInitialized_ = false;
};
