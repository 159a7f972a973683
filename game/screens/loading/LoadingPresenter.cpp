/*
 * Runs the app's start-up, from the end of the splash to the load of "InGame". `start` launches
 * LoadingAppAsync, which awaits one step after another: saved data, remote configuration, master
 * data, privacy popups, ad SDK, analytics, version check, first-launch defaults and the last
 * privacy popups. ProgressRoutine runs beside it and only moves the bar; the two share
 * `_isCompleteLoad` and `_progressTween`. Unreadable saved data, failed master data and a forced
 * update end the sequence before the scene load, each with a message and a StartUpReport::Fail.
 * The order matters, since later steps use the region, the consent and the data settled earlier.
 */
#include "game/screens/loading/LoadingPresenter.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/task/Waits.h"
#include "engine/tween/Tw.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/base/constants/GlobalWord.h"
#include "game/data/model/DBModel.h"
#include "game/framework/popup/BasePopup.h"
#include "game/framework/popup/CommonPopup.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/screens/common/ScreenActions.h"
#include "game/screens/loading/StartUpReport.h"
#include "game/screens/privacy/AgeVerificationPopup.h"
#include "game/screens/privacy/DoNotSellPopup.h"
#include "game/screens/privacy/PrivacyPolicyConsentPopup.h"
#include "game/screens/privacy/PrivacySettingManager.h"
#include "game/screens/settings/ConfirmationOfTermsPopup.h"
#include "game/screens/settings/GDPRConfigPopup.h"
#include "game/services/ads/AdService.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/FirebaseService.h"
#include "game/services/analytics/TenjinService.h"
#include "game/services/engagement/PushService.h"
#include "game/services/manager/QFGameManager.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/GDPRService.h"
#include "game/services/privacy/PrivacySettingParamService.h"
#include "game/services/privacy/PrivacySettingService.h"
#include "game/services/privacy/RegionService.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/SkinService.h"
#include "game/services/version/VersionService.h"
#include "platform/sdk/ads/Ads.h"
#include "platform/url/Url.h"

namespace {

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

// Empty without a popup manager; CreatePrivacyPopup then treats it like a popup that could not be
// made.
engine::Ref<PrivacySettingManager> PrivacyStack() {
    auto manager = QFPopupManager::I();
    return manager ? manager->PrivacySetting() : engine::Ref<PrivacySettingManager>();
}

// May return an empty reference, which callers must check before they use the popup.
template <class T>
engine::Ref<T> CreatePopup(Popup type) {
    auto manager = QFPopupManager::I();
    return manager ? manager->Create<T>(type, false) : engine::Ref<T>();
}

template <class T>
engine::Ref<T> CreatePrivacyPopup(std::string_view path) {
    auto stack = PrivacyStack();
    auto popup = stack ? stack->Create<T>(path) : engine::Ref<T>();
    // Without the popup the step cannot be answered: it ends, and is asked again next launch.
    if (!popup)
        engine::log::warn("start-up: " + std::string(T::ClassName) + " could not be opened; step skipped");
    return popup;
}

// Adds `then` after the popup's current action for that event and marks `done`.
void After(std::function<void()>& event, std::function<void()> then, std::shared_ptr<bool> done) {
    // The current action is copied into the closure before `event` is overwritten, so calls can be
    // stacked and the earlier action runs first. The flag is set last: a waiter goes on only after
    // both actions have finished.
    event = [before = event, then = std::move(then), done] {
        if (before) before();
        if (then) then();
        *done = true;
    };
}

// Shows the popup and waits for the player's answer through `event`; `then` runs after the
// popup's own action for it.
engine::Task<void> ShowAndAwait(engine::Ref<BasePopup> popup, std::function<void()> BasePopup::*event,
                                std::function<void()> then = {}) {
    // The flag is shared because the closure stays in the popup and may outlive this coroutine.
    // The event is wrapped before Show, so even an immediate answer is seen. There is no time
    // limit: `event` must be one that the player's answer is sure to raise.
    auto done = std::make_shared<bool>(false);
    After((*popup).*event, std::move(then), done);
    popup->Show();
    auto wait = engine::task::waitUntil([done] { return *done; });
    co_await std::move(wait);
}

void AgreeServiceTerms() {
    if (auto p = Service::Player()) p->SetAgreeServiceTerms(true);
}

engine::Ref<CommonPopup> OpenCommon(const std::string& title, const std::string& desc) {
    auto popup = CreatePopup<CommonPopup>(Popup::Common);
    if (popup) popup->Init(title, desc);
    return popup;
}

}  // namespace

// The model must exist before the routine starts, because LoadingAppAsync asks it about the first
// boot.
void LoadingPresenter::start() {
    _model = std::make_unique<LoadingModel>();
    startRoutine(LoadingAppAsync());
    if (auto text = _loadingText) {
        // Fades the text to alpha 0 in 0.5 s and back in another 0.5 s, without end. The callbacks
        // hold their own reference to the text and test it on every call.
        _blinkTween = engine::tw::to([text] { return text ? text->color.a : 0.0f; },
                                     [text](float a) {
                                         if (text) text->color.a = a;
                                     },
                                     0.0f, 0.5)
                          .ease(engine::tw::Ease::Linear)
                          .loops(-1, engine::tw::LoopType::Yoyo)
                          .bindTo(lifetime());
    }
}

void LoadingPresenter::onDestroy() {
    _progressTween.kill();
    _blinkTween.kill();
}

// Leaves `_blinkTween` alone, so the loading text goes on blinking behind an error message; only
// onDestroy ends it.
void LoadingPresenter::Stop() {
    stopRoutines();
    _progressTween.kill();
}

// The main sequence. Each co_await must finish before the next step begins, except for the
// progress bar, which is started as a routine of its own.
engine::Task<void> LoadingPresenter::LoadingAppAsync() {
    auto splash = engine::task::waitUntil([] { return engine::App::splashFinished(); });
    co_await std::move(splash);

    auto gm = QFGameManager::I();
    if (!gm) co_return;
    StartUpReport::Step("framework");
    auto init = gm->InitSetting();
    co_await std::move(init);
    // Tested before the first-boot question below, which reads the player's saved data.
    if (!gm->StartUpError().empty()) {
        ShowSavedDataErrorPopup();
        co_return;
    }

    // Read once and kept: the decisions further down use this copy, whatever the steps in between
    // write to the player's data.
    isFirstBoot_ = _model->IsFirstBoot();
    auto notification = ShowNotificationRequestPopup();
    co_await std::move(notification);

    startRoutine(ProgressRoutine());
    // Firebase is optional. With it, the remote configuration is awaited before the master data is
    // loaded; without it, loading starts directly.
    if (auto firebase = Service::Firebase()) {
        firebase->InitFirebaseSDK();
        StartUpReport::Step("remote configuration and master data");
        auto remote = firebase->RemoteConfigsReady();
        co_await std::move(remote);
    }

    bool failed = false;
    // Capturing the local by reference works because this coroutine stays suspended, with `failed`
    // alive in its frame, until the load has ended.
    auto load = gm->LoadMasterDataAsync([&failed] { failed = true; });
    co_await std::move(load);
    // Both tests are needed to go on: the callback must not have reported a failure, and the
    // manager must say that it is initialized.
    if (failed || !gm->IsInitialized()) {
        ShowOfflinePopup();
        Stop();
        co_return;
    }
    auto& db = Singleton<DBModel>::I();
    auto& region = Singleton<RegionService>::I();
    StartUpReport::Step(
        "master data ready: " + engine::text::toString(static_cast<int64_t>(db.Game.Stage.Values().size())) +
        " stages, " + engine::text::toString(static_cast<int64_t>(db.Game.Skin.Values().size())) +
        " skins, " + engine::text::toString(static_cast<int64_t>(db.Game.Parameter.Values().size())) +
        " parameters");
    StartUpReport::Step("region: country \"" + region.CountryCode + "\", region \"" + region.RegionCode +
                        "\"");
    StartUpReport::Step("services ready");

    isGdpr_ = region.IsMatchRegion("gdpr", region.CountryCode, region.RegionCode);
    const int64_t bootTime = Service::Player() ? Service::Player()->FirstBootTime() : 0;
    engine::log::info(std::string("isGdpr: ") + TrueFalse(isGdpr_) +
                      " isFirstBoot: " + TrueFalse(isFirstBoot_));
    engine::log::info("PlayerService.I.FirstBootTime: " + engine::text::toString(bootTime) +
                      ", isFirstBoot: " + TrueFalse(bootTime <= 0));
    // Joins the pairs for the log: (FR, IDF) and (DE, BE) become "FR_IDF, DE_BE".
    std::string pairs;
    for (const auto& pair : region.GetRegionPairs("gdpr"))
        pairs += (pairs.empty() ? "" : ", ") + pair.CountryCode + "_" + pair.RegionCode;
    engine::log::info("GDPR圏 " + pairs);
    // Comes before InitAdSdk, so on a first boot in a GDPR region the ad SDK starts with consent
    // refused. Other launches leave the SDK's value untouched.
    if (isGdpr_ && isFirstBoot_) platform::sdk::ads().setHasUserConsent(false);

    // The policy and age questions are finished before the ad SDK is started below.
    auto policy = ShowPrivacyPolicyPopup();
    co_await std::move(policy);
    auto age = ShowAgeVerificationPopup();
    co_await std::move(age);

    auto ads = InitAdSdk();
    co_await std::move(ads);
    auto ad = Service::Ad();
    // The consent flow belongs to the ad SDK, so it is opened only when the SDK is up. InitAdSdk
    // may have returned on its time limit, hence the second look at IsMaxInitialized.
    if (isGdpr_ && isFirstBoot_ && ad && ad->IsMaxInitialized()) {
        auto consent = ShowConsentFlow();
        co_await std::move(consent);
    }

    // Both start after the consent flow has been answered, given up or passed over.
    if (auto tenjin = Service::Tenjin()) tenjin->Init();
    if (auto analytics = Service::Analytics()) analytics->InitAnalyticsSDK();
    // In a GDPR region the stored switch is no answer until the player has given one.
    Singleton<PrivacySettingService>::I().ApplyLaunchShareMyData(!isGdpr_ || !isFirstBoot_ ||
                                                                 consentAnswered_);

    // Placed before the play times and the start counter are saved, so a launch that is stopped
    // for an update does not count as a start.
    if (auto version = Service::Version(); version && version->IsForceUpdateAppVersion()) {
        auto update = ShowForceUpdateAppPopup();
        co_await std::move(update);
        co_return;
    }

    if (auto player = Service::Player()) {
        player->SaveGameStartTime();
        player->SaveTime();
    }
    if (auto analytics = Service::Analytics()) analytics->IncreaseAppStartCount();
    if (auto push = Service::Push()) {
        push->DeleteLocalPush();
        push->SetSubscribe(true);
    }

    // A player without skins gets the default one, and the same id is selected, so that the
    // selection points at a skin the player owns.
    if (auto skins = Service::Skin(); skins && skins->GetPlayerSkinListCount() == 0) {
        const int id = game::screens::ParamInt("default_skin_id");
        skins->CreatePlayerSkin(id);
        if (auto player = Service::Player()) player->SetPlayerSkinId(id);
    }
    // This is a saved flag of its own, separate from `isFirstBoot_`. It is cleared in the same
    // save that stores the defaults, so later launches keep the sound and vibration settings the
    // player has chosen.
    if (PlayerInfoDTO* info = db.Player.PlayerInfo.Value(); info && info->IsLaunchFirst) {
        info->EnableSound = game::screens::ParamFlag("default_sound_enable");
        info->EnableVibe = game::screens::ParamFlag("default_vibe_enable");
        info->IsLaunchFirst = false;
        db.Player.PlayerInfo.SaveAll();
    }

    auto sharing = ShowGDPRConfigPopup();
    co_await std::move(sharing);
    auto doNotSell = ShowDoNotSellPopup();
    co_await std::move(doNotSell);

    // Set before the tween is killed, so that ProgressRoutine, if it goes on, stops at its check
    // and starts no new tween. The kill comes before the fill, or the running tween could pull the
    // bar back below 1.
    _isCompleteLoad = true;
    _progressTween.kill();
    if (_progress) _progress->setFillAmount(1.0f);
    StartUpReport::Step("loading InGame");
    engine::Scenes::load(std::string(GlobalSceneName::InGame));
}

// Fills the bar in nine steps of a tenth, each taking 0.2 to 0.4 s, so it reaches 0.9 after 1.8 to
// 3.6 s and waits there. It does not measure real progress; the last tenth is filled by
// LoadingAppAsync when everything is done.
engine::Task<void> LoadingPresenter::ProgressRoutine() {
    for (int i = 1; i <= 9; ++i) {
        if (_isCompleteLoad || !_progress) co_return;
        auto bar = _progress;
        const double seconds = engine::Random::stream("ui").rangeFloat(0.2f, 0.4f);
        _progressTween = engine::tw::to([bar] { return bar ? bar->fillAmount() : 0.0f; },
                                        [bar](float v) {
                                            if (bar) bar->setFillAmount(v);
                                        },
                                        static_cast<float>(i) * 0.1f, seconds)
                             .ease(engine::tw::Ease::Linear)
                             .onUpdate([bar] {
                                 // The fourth step ends at 0.4, which is not above the limit, so
                                 // the colour changes during the fifth.
                                 if (bar && bar->fillAmount() > 0.4f) bar->color = ReadyColor;
                             })
                             .bindTo(lifetime());
        auto step = _progressTween;
        co_await step;
    }
}

engine::Task<void> LoadingPresenter::ShowNotificationRequestPopup() {
    co_return;
}

// Ends when the SDK is up or the time limit has passed, whichever comes first. The limit ends only
// the wait: the SDK is not cancelled, and callers must ask IsMaxInitialized for the outcome.
engine::Task<void> LoadingPresenter::InitAdSdk() {
    auto ad = Service::Ad();
    if (!ad) co_return;
    ad->InitSdk(nullptr);
    // Unscaled time keeps the limit independent of the game's time scale. The 1e-6 in the test
    // lets a wait that falls short of the limit by mere rounding count as complete.
    const double start = engine::Time::now(engine::Clock::Unscaled);
    auto wait = engine::task::waitUntil([ad, start] {
        return ad->IsMaxInitialized() ||
               engine::Time::now(engine::Clock::Unscaled) - start >= AdSdkWaitSeconds - 1e-6;
    });
    co_await std::move(wait);
    StartUpReport::Step(ad->IsMaxInitialized() ? "ads ready"
                                               : "the ad SDK did not start within 10 s; ads unavailable");
}

engine::Task<void> LoadingPresenter::ShowConsentFlow() {
    // The flow may answer after we gave up on it, or after the scene is gone.
    auto done = std::make_shared<bool>(false);
    platform::sdk::ads().showConsentFlow([done](const auto&) { *done = true; });
    const double start = engine::Time::now(engine::Clock::Unscaled);
    auto wait = engine::task::waitUntil([done, start] {
        return *done || engine::Time::now(engine::Clock::Unscaled) - start >= ConsentFlowWaitSeconds - 1e-6;
    });
    co_await std::move(wait);
    // Taken once, when the wait ends. An answer that comes later still sets `done`, but no longer
    // changes this field or the decision based on it.
    consentAnswered_ = *done;
    if (!*done) StartUpReport::Step("the consent flow did not end within 10 s; going on without it");
}

engine::Task<void> LoadingPresenter::ShowPrivacyPolicyPopup() {
    auto player = Service::Player();
    auto& privacy = Singleton<PrivacySettingService>::I();
    const int v = privacy.ShownPrivacyPopupVersion();
    const int released = Singleton<PrivacySettingParamService>::I().GetInt("privacy_policy_popup_version");
    // Each of these ends the step. For a player who has not agreed, with version 3 released, a
    // stored 3 skips the popup, a stored 2 shows it, and 0 shows it whatever is released.
    if (!player || player->IsAgreeServiceTerms() || (v != 0 && v >= released)) co_return;
    privacy.SetShownPrivacyPopupVersion(v);
    auto popup = CreatePrivacyPopup<PrivacyPolicyConsentPopup>("PrivacyPolicyConsentPopupAnd");
    if (!popup) co_return;
    auto& region = Singleton<RegionService>::I();
    popup->Init(v == 0, region.CountryCode, region.RegionCode);
    // Closing the popup counts as agreeing: AgreeServiceTerms runs after the popup's own close
    // action and before the wait ends.
    auto answer = ShowAndAwait(popup, &BasePopup::CloseEvent, AgreeServiceTerms);
    co_await std::move(answer);
}

// Skipped unless the privacy service asks for it; otherwise start-up stands still until the popup
// is closed.
engine::Task<void> LoadingPresenter::ShowAgeVerificationPopup() {
    if (!Singleton<PrivacySettingService>::I().IsShowAgeVerifyOptin()) co_return;
    auto popup = CreatePrivacyPopup<AgeVerificationPopup>("");
    if (!popup) co_return;
    popup->Init();
    auto answer = ShowAndAwait(popup, &BasePopup::CloseEvent);
    co_await std::move(answer);
}

engine::Task<void> LoadingPresenter::ShowGDPRConfigPopup() {
    auto gdpr = Service::GDPR();
    auto player = Service::Player();
    // Goes by the device's GDPR time zone, not by `isGdpr_`, which comes from the country and
    // region, so the two can differ. Players who already share their data are not asked.
    if (!gdpr || !player || !gdpr->IsGDPRTimeZone() || player->IsShareMyData()) co_return;
    auto popup = CreatePopup<GDPRConfigPopup>(Popup::GDPRConfigPopup);
    if (!popup) {
        engine::log::warn("start-up: GDPRConfigPopup could not be opened; step skipped");
        co_return;
    }
    // Waits for YesEvent, where the privacy popups wait for CloseEvent.
    auto answer = ShowAndAwait(popup, &BasePopup::YesEvent);
    co_await std::move(answer);
}

// Runs late in the sequence, after the launch's sharing state has been applied, and holds back the
// scene load until the popup is closed.
engine::Task<void> LoadingPresenter::ShowDoNotSellPopup() {
    if (!Singleton<PrivacySettingService>::I().IsPlayDisableByShareMyData()) co_return;
    auto popup = CreatePrivacyPopup<DoNotSellPopup>("");
    if (!popup) co_return;
    popup->Init();
    auto answer = ShowAndAwait(popup, &BasePopup::CloseEvent);
    co_await std::move(answer);
}

engine::Task<void> LoadingPresenter::ShowConfirmationOfTermsPopup() {
    auto gdpr = Service::GDPR();
    auto player = Service::Player();
    if (!gdpr || !player || !gdpr->IsGDPRTimeZone() || player->IsAgreeServiceTerms()) co_return;
    auto popup = CreatePopup<ConfirmationOfTermsPopup>(Popup::ConfirmationOfTermsPopup);
    if (!popup) co_return;
    auto answer = ShowAndAwait(popup, &BasePopup::YesEvent, AgreeServiceTerms);
    co_await std::move(answer);
}

engine::Task<void> LoadingPresenter::ShowForceUpdateAppPopup() {
    auto version = Service::Version();
    if (!version || !version->IsForceUpdateAppVersion()) co_return;
    const std::string title(GlobalWord::ForceUpdateTitle);
    const std::string desc(GlobalWord::ForceUpdateDesc);
    if (auto popup = OpenCommon(title, desc)) {
        // The base answers one tap; the store page must open at every one.
        popup->YesEvent = [] {};
        if (popup->_yesBtn) {
            // The link is copied into the handler, and the subscription ends with the popup.
            popup->_yesBtn->onClick()
                .subscribe([link = version->ForceUpdateLink()](engine::Unit) { platform::Url::open(link); })
                .addTo(popup->lifetime());
        }
    }
    _progressTween.kill();
    StartUpReport::Fail({StartUpReport::End::ForceUpdate, title, desc});
    auto never = engine::task::never();
    // Never resumes, so LoadingAppAsync cannot go on to the scene load while an update is
    // required. The report above must therefore come first.
    co_await std::move(never);
}

// Only shows and reports the failure; the caller stops the routines afterwards.
void LoadingPresenter::ShowOfflinePopup() {
    const std::string title(GlobalWord::FailDownloadMasterdataTitle);
    const std::string desc(GlobalWord::FailDownloadMasterdataWord);
    if (auto popup = OpenCommon(title, desc)) {
        // The popup's own action runs first, then the app quits with exit code 1. Nobody waits for
        // the flag here; After just needs one to set.
        After(
            popup->YesEvent, [] { engine::App::quit(1); }, std::make_shared<bool>(false));
    }
    StartUpReport::Fail({StartUpReport::End::MasterDataError, title, desc});
}

// Names the unreadable file in the message. Unlike ShowOfflinePopup it calls Stop itself, and it
// reports the failure even when the popup could not be created.
void LoadingPresenter::ShowSavedDataErrorPopup() {
    auto gm = QFGameManager::I();
    const std::string title = "Error";
    const std::string desc =
        "The saved data cannot be read: " + (gm ? gm->StartUpErrorPath() : std::string());
    if (auto popup = OpenCommon(title, desc)) {
        After(
            popup->YesEvent, [] { engine::App::quit(1); }, std::make_shared<bool>(false));
    }
    Stop();
    StartUpReport::Fail({StartUpReport::End::SavedDataError, title, desc});
}
