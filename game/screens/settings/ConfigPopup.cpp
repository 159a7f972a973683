/*
 * Runs the settings popup: taps flip a setting in PlayerService, and the switches are then redrawn
 * from what the service reports. No copy of the settings is kept here, so SetSwitchColors is the
 * one place that decides how they look. awake finds the parts, draws the switches and binds the
 * taps, in that order.
 */
#include "game/screens/settings/ConfigPopup.h"

#include "game/framework/popup/QFPopupManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/screens/privacy/PrivacySettingManager.h"
#include "game/screens/privacy/PrivacySettingPopup.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"

void ConfigPopup::awake() {
    BasePopup::awake();
    // A reference that is already set is kept; the search by name is for the missing ones.
    if (!_soundBtn) _soundBtn = FindPart<engine::Button>("SoundBtn");
    if (!_soundBtnImg) _soundBtnImg = FindPart<engine::Image>("SoundBtnImg");
    if (!_vibeBtn) _vibeBtn = FindPart<engine::Button>("VibeBtn");
    if (!_vibeBtnImg) _vibeBtnImg = FindPart<engine::Image>("VibeBtnImg");
    if (!_privacyPolicyBtn) _privacyPolicyBtn = FindPart<engine::Button>("PrivacyPolicyBtn");
    if (!_closeBtn) _closeBtn = FindPart<engine::Button>("CloseBtn");
    if (!_soundStateText) _soundStateText = FindPart<engine::Text>("SoundBtnState");
    if (!_vibeStateText) _vibeStateText = FindPart<engine::Text>("VibeBtnState");
    SetSwitchColors();
    Bind();
}

void ConfigPopup::start() {
    BasePopup::start();
    if (!_closeBtn) return;
    // After the base's own close listener, which destroys the popup.
    _closeBtn->onClick()
        .subscribe([](engine::Unit) {
            auto game = InGameManager::I();
            if (!game || !game->IsPlaying()) return;
            if (auto manager = QFPopupManager::I()) manager->ShowSetting();
        })
        .addTo(lifetime());
}

void ConfigPopup::Bind() {
    // Both switches share this wiring and differ just in the PlayerService method passed as flip.
    // With an interval of 0.2 s, taps at 0, 0.1 and 0.25 s flip the setting twice: the one at 0.1
    // is dropped.
    const auto onSwitch = [this](const engine::Ref<engine::Button>& button, void (PlayerService::*flip)()) {
        if (!button) return;
        button->onClick()
            .throttleFirst(SwitchInterval)
            .subscribe([this, flip](engine::Unit) {
                // Without a player service nothing is flipped, and the redraw shows the switch as
                // off.
                if (auto player = Service::Player()) ((*player).*flip)();
                SetSwitchColors();
            })
            .addTo(lifetime());
    };
    onSwitch(_soundBtn, &PlayerService::SwitchEnableSound);
    onSwitch(_vibeBtn, &PlayerService::SwitchEnableVibe);
    if (_privacyPolicyBtn) {
        _privacyPolicyBtn->onClick()
            .throttleFirst(SwitchInterval)
            .subscribe([this](engine::Unit) { ShowPrivacySettingPopup(); })
            .addTo(lifetime());
    }
}

// A missing player service reads as both settings off. Image and text are checked separately, so a
// template may carry either one alone.
void ConfigPopup::SetSwitchColors() {
    auto player = Service::Player();
    const auto show = [this](const engine::Ref<engine::Image>& img, const engine::Ref<engine::Text>& state,
                             bool on) {
        if (img) img->color = on ? OnColor : _grayColor;
        if (state) state->setText(on ? "ON" : "OFF");
    };
    show(_soundBtnImg, _soundStateText, player && player->Sound());
    show(_vibeBtnImg, _vibeStateText, player && player->Vibe());
}

// HideCB is ignored, so callers must not wait for it.
void ConfigPopup::Hide(std::function<void()> HideCB) {
    (void)HideCB;
    // Further calls return here, so the destruction is requested once.
    if (_isHiding) return;
    _isHiding = true;
    engine::destroy(gameObject().ref());
}

// Needs the popup manager and its privacy manager; if either is absent, or no popup is created,
// the tap has no effect.
void ConfigPopup::ShowPrivacySettingPopup() {
    auto manager = QFPopupManager::I();
    auto privacy = manager ? manager->PrivacySetting() : engine::Ref<PrivacySettingManager>();
    if (!privacy) return;
    auto popup = privacy->Create<PrivacySettingPopup>("");
    if (!popup) return;
    popup->Init();
    popup->Show();
}
