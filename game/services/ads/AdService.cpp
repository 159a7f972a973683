#include "game/services/ads/AdService.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/rx/Timers.h"
#include "game/base/constants/GlobalSdkId.h"
#include "game/base/constants/ParamKey.h"
#include "game/base/time/QFTimeUtil.h"
#include "game/data/model/DBModel.h"
#include "game/services/config/ABTestService.h"
#include "game/services/config/SdkConfig.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "platform/sdk/ads/Ads.h"

namespace sdk = platform::sdk;

struct AdService::Request {
    Action onSuccess;
    Action onFailed;
    Action onClosedEarly;    // rewarded only: runs instead of onFailed for a close before the reward
    bool willShown = false;  // from will-show on, only the ad's own end finishes the request
    bool done = false;
    engine::Disposable timeout;
};

namespace {

float Param(std::string_view key) {
    auto param = Service::Param();
    return param ? param->GetParam(key) : 0.0f;
}

PlayerInfoDTO* PlayerInfo() {
    return Singleton<DBModel>::I().Player.PlayerInfo.Value();
}

void Run(const std::function<void()>& fn) {
    if (fn) fn();
}

}  // namespace

AdService::~AdService() {
    sdkInitialized_.dispose();
    // A request still on its way ends silently with its owner.
    pendingFullScreen_.reset();
    pendingReward_.reset();
}

void AdService::InitSdk(Action onSdkInit) {
    SdkConfig::EnsureLoaded();
    auto& ads = sdk::ads();
    sdkInitialized_ = ads.onSdkInitialized().subscribe([this, onSdkInit = std::move(onSdkInit)] {
        // Once per InitSdk: a later initialisation belongs to a later call.
        const Action done = onSdkInit;
        sdkInitialized_.dispose();
        OnSdkInitialized(done);
    });
    ads.setSdkKey(GlobalSdkId::MaxSdkKey());
    auto player = Service::Player();
    ads.setUserId(player ? player->UserId() : std::string());
    ads.initialize();
}

void AdService::OnSdkInitialized(const Action& onSdkInit) {
    MAXBannerAdInstance.LoadAd(GlobalSdkId::MaxBannerId(), sdk::AdViewPosition::BottomCenter);
    MAXInterStitialAdInstance.LoadAd(GlobalSdkId::MaxInterstitialId());
    MAXVideoAdInstace.LoadAd(GlobalSdkId::MaxRewardId());
    Run(onSdkInit);
    isMaxInitialized_ = true;
}

void AdService::SetShareMyData(bool enable) {
    sdk::ads().setHasUserConsent(enable);
    sdk::ads().setDoNotSell(!enable);
}

bool AdService::CanShowFullScreenAd() {
    const int64_t now = QFTimeUtil::GetNow();
    const PlayerInfoDTO* info = PlayerInfo();
    const int64_t startedAt = info ? info->GameStartedAt : 0;
    const int64_t lastAdAt = info ? info->LastFullScreenAdWatchedAt : 0;

    const int64_t grace = ParameterService::ToInt(Param(ParamKey::fullscreen_ad_show_game_start_time));
    if (startedAt > 0 && now < startedAt + grace) return false;
    const int64_t interval = ParameterService::ToInt(Param(ParamKey::fullscreen_ad_interval));
    if (lastAdAt > 0 && now < lastAdAt + interval) return false;

    const int r = engine::Random::stream("ads").rangeInt(1, 100);
    return static_cast<float>(r) / 100.0f <= Param(ParamKey::fullscreen_ad_rate);
}

void AdService::ShowFullScreenAd(Action onSuccess, Action onFailed, Action onWillShow) {
    if (!CanShowFullScreenAd()) return Run(onFailed);
    // One interstitial at a time; a second request must not take over the first one's hooks.
    if (pendingFullScreen_ || !sdk::ads().isInterstitialReady(MAXInterStitialAdInstance.AdUnitId))
        return Run(onFailed);

    auto request = std::make_shared<Request>();
    request->onSuccess = std::move(onSuccess);
    request->onFailed = std::move(onFailed);
    pendingFullScreen_ = request;
    std::weak_ptr<Request> weak = request;

    auto& ad = MAXInterStitialAdInstance;
    ad.WillShow = [this, weak, onWillShow = std::move(onWillShow)] {
        auto r = weak.lock();
        if (!r || r->done) return;
        WillShowReached(*r);
        MuteVolumes();
        Run(onWillShow);
    };
    ad.OnDisplayed = nullptr;
    ad.OnClosed = [this, weak] {
        auto r = weak.lock();
        if (!r || r->done) return;
        RestoreVolumes();
        // Stored with the table's next save.
        if (PlayerInfoDTO* info = PlayerInfo()) info->LastFullScreenAdWatchedAt = QFTimeUtil::GetNow();
        Finish(r, true);
    };
    ad.OnFailed = [this, weak] {
        auto r = weak.lock();
        if (!r || r->done) return;
        Finish(r, false);
        RestoreVolumes();
    };
    StartTimeout(request, DefaultResultTimeoutSeconds,
                 [this] { MAXInterStitialAdInstance.LoadInterstitial(); });
    if (!ad.Show()) Finish(request, false);
}

void AdService::ShowFullScreenAd(Action callback) {
    ShowFullScreenAd(callback, callback, nullptr);
}

void AdService::ShowRewardVideoAd(Action onSuccess, Action onFailed, Action onWillShow,
                                  Action onClosedEarly) {
    if (pendingReward_ || !IsRewardReady()) {
        // Nothing was muted for this request; the restore only repeats the profile's volumes.
        if (!pendingReward_) RestoreVolumes();
        return Run(onFailed);
    }

    auto request = std::make_shared<Request>();
    request->onSuccess = std::move(onSuccess);
    request->onFailed = std::move(onFailed);
    request->onClosedEarly = std::move(onClosedEarly);
    pendingReward_ = request;
    std::weak_ptr<Request> weak = request;
    StartTimeout(request, RewardTimeoutSeconds(), [this] {
        MAXVideoAdInstace.IsShow = false;
        MAXVideoAdInstace.LoadRewardedAd();
    });

    auto willShow = [this, weak, onWillShow = std::move(onWillShow)] {
        auto r = weak.lock();
        if (!r || r->done) return;
        WillShowReached(*r);
        MuteVolumes();
        Run(onWillShow);
    };
    auto success = [this, weak] {
        auto r = weak.lock();
        if (!r || r->done) return;
        Finish(r, true);
        RestoreVolumes();
    };
    // Display failures and, through the load hook, a failed reload end a request still open;
    // a request that has already ended is left alone.
    auto failed = [this, weak] {
        auto r = weak.lock();
        if (!r || r->done) return;
        Finish(r, false);
        RestoreVolumes();
    };
    // A close after the reward only restores the volumes again; a close without it is a failure,
    // or the caller's early close when it asked to hear of one.
    auto closed = [this, weak] {
        auto r = weak.lock();
        if (r && !r->done) {
            if (r->onClosedEarly) r->onFailed = std::move(r->onClosedEarly);
            Finish(r, false);
        }
        RestoreVolumes();
    };
    if (!ShowMAXVideoAd(std::move(willShow), std::move(success), std::move(failed), std::move(closed))) {
        Finish(request, false);
        RestoreVolumes();
        return;
    }
}

bool AdService::ShowMAXVideoAd(Action willShowCB, Action successCB, Action failedCB, Action onClosedCB) {
    if (!isMaxInitialized_ || !MAXVideoAdInstace.IsRewardReady()) return false;
    auto& ad = MAXVideoAdInstace;
    ad.OnVideoAdSucceeded = std::move(successCB);
    ad.OnVideoAdClosed = std::move(onClosedCB);
    ad.OnFailedToLoad = failedCB;
    ad.OnFailed = std::move(failedCB);
    ad.WillShow = std::move(willShowCB);
    ad.OnDisplayed = nullptr;
    return ad.Show();
}

bool AdService::IsRewardReady() {
    return isMaxInitialized_ && MAXVideoAdInstace.IsRewardReady();
}

void AdService::Finish(const RequestPtr& request, bool success) {
    if (!request || request->done) return;
    const RequestPtr keep = request;  // the slot may hold the last reference
    keep->done = true;
    keep->timeout.dispose();
    if (pendingFullScreen_ == keep) pendingFullScreen_.reset();
    if (pendingReward_ == keep) pendingReward_.reset();
    Run(success ? keep->onSuccess : keep->onFailed);
}

void AdService::WillShowReached(Request& request) {
    // An ad slow to appear after will-show still ends by itself (the SDK always delivers its
    // end), and its reward must not be lost to the time-out.
    request.willShown = true;
    request.timeout.dispose();
}

void AdService::StartTimeout(const RequestPtr& request, double seconds, Action reload) {
    std::weak_ptr<Request> weak = request;
    // Bound to the request, which the service owns: it never outlives either.
    request->timeout =
        engine::rx::timer(seconds, engine::Clock::Unscaled)
            .subscribe([this, weak, reload = std::move(reload)](const int64_t&) {
                auto r = weak.lock();
                if (!r || r->done || r->willShown) return;
                engine::log::info("ads: the SDK did not show the requested ad in time; the request fails");
                Finish(r, false);
                RestoreVolumes();
                // The unanswered show used up the loaded ad; the next request needs a new one.
                Run(reload);
            });
}

double AdService::RewardTimeoutSeconds() const {
    const double seconds = Param(ParamKey::reward_video_ad_result_timeout);
    return std::isfinite(seconds) && seconds > 0 ? seconds : DefaultResultTimeoutSeconds;
}

// The volumes reach the audio manager through the hooks it registers with the player service
// (each does nothing while no audio manager is loaded), so the ads need not know the manager.
void AdService::MuteVolumes() {
    if (PlayerService::ApplyBgmVolume) PlayerService::ApplyBgmVolume(0.0f);
    if (PlayerService::ApplySeVolume) PlayerService::ApplySeVolume(0.0f);
}

void AdService::RestoreVolumes() {
    auto player = Service::Player();
    if (!player) return;
    if (PlayerService::ApplyBgmVolume) PlayerService::ApplyBgmVolume(player->BgmVolume());
    if (PlayerService::ApplySeVolume) PlayerService::ApplySeVolume(player->SeVolume());
}

void AdService::ShowBannerBottom(Action failedCB) {
    (void)failedCB;
    if (isMaxInitialized_) MAXBannerAdInstance.Show();
}

void AdService::HideBannerBottom() {
    MAXBannerAdInstance.Hide();
}

void AdService::ShowRectangleBanner() {
    MAXRectangleBannerAdInstance.Show();
}

void AdService::ShowAppOpenAd() {
    auto abTest = Service::ABTest();
    if (abTest && abTest->IsShowAppOpenAd() && isMaxInitialized_) MAXAppOpenAdInstance.Show();
}

std::string AdService::GetSdkId(std::string_view key) const {
    for (const auto& row : Singleton<DBModel>::I().Game.SdkIds.Values()) {
        if (row.Keyword == key) return row.Android;
    }
    return {};
}

void AdService::OnAppOpenDismissedEvent() {
    MAXAppOpenAdInstance.LoadAd(GetSdkId("max_app_open_id"));
}
