#pragma once
// The start-up, run by the "Loading" scene: framework and services, remote configuration and master
// data, the consents the region asks for, the ad, attribution and analytics SDKs, the forced-update
// stop, the first-launch defaults, then "InGame". A loading bar and a blinking text run meanwhile.
//
// Waits on outside answers are bounded: the ad SDK's start and the consent flow end after 10 s
// (the start-up goes on with ads unavailable; a late answer still marks the SDK started). A start-up
// that cannot go on ends on a popup (saved data, master data, forced update) and tells
// StartUpReport::OnFailure.
#include <memory>

#include "engine/core/Component.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "game/screens/loading/LoadingModel.h"

class LoadingPresenter : public engine::Component {
public:
    static constexpr double AdSdkWaitSeconds = 10.0;
    static constexpr double ConsentFlowWaitSeconds = 10.0;
    static constexpr engine::Vec4 ReadyColor{0.0f, 1.0f, 0.0f, 1.0f};

    engine::Ref<engine::Image> _progress;
    engine::Ref<engine::Text> _loadingText;

    engine::Task<void> LoadingAppAsync();
    engine::Task<void> ShowNotificationRequestPopup();
    engine::Task<void> ShowPrivacyPolicyPopup();
    engine::Task<void> ShowAgeVerificationPopup();
    engine::Task<void> ShowGDPRConfigPopup();
    engine::Task<void> ShowDoNotSellPopup();
    engine::Task<void> ShowConfirmationOfTermsPopup();
    engine::Task<void> ShowForceUpdateAppPopup();
    void ShowOfflinePopup();

    bool IsCompleteLoad() const { return _isCompleteLoad; }
    bool IsFirstBoot() const { return isFirstBoot_; }
    bool IsGdpr() const { return isGdpr_; }

protected:
    void start() override;
    void onDestroy() override;

private:
    engine::Task<void> ProgressRoutine();
    engine::Task<void> InitAdSdk();
    engine::Task<void> ShowConsentFlow();
    void ShowSavedDataErrorPopup();
    // Ends the start-up where it stands: every routine stopped, the bar frozen.
    void Stop();

    bool _isCompleteLoad = false;
    engine::tw::Tween _progressTween;
    engine::tw::Tween _blinkTween;
    std::unique_ptr<LoadingModel> _model;
    bool isFirstBoot_ = false;
    bool isGdpr_ = false;
    bool consentAnswered_ = false;
};
