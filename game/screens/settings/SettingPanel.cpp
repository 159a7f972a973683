/*
 * Runs the gear button and the two popups behind it, hiding the gear while one is open and
 * bringing it back when the player is done. A tap opens the settings popup; from there the player
 * either closes it, which restores the gear, or goes on to the data-sharing popup, which restores
 * it on its own close.
 */
#include "game/screens/settings/SettingPanel.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/screens/common/ScreenActions.h"
#include "game/screens/settings/ConfigPopup.h"
#include "game/screens/settings/GDPRConfigPopup.h"
#include "game/services/ads/AdService.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/GDPRService.h"

void SettingPanel::awake() {
    if (!_settingBtn) {
        if (auto t = transform().find("SettingBtn"))
            _settingBtn = t->gameObject().getComponent<engine::Button>();
    }
    if (!_settingBtn) return;
    _settingBtn->onClick()
        .subscribe([this](engine::Unit) {
            game::screens::PlayMediumVibration();
            ShowConfigPopup();
            Hide();
        })
        .addTo(lifetime());
}

void SettingPanel::Show() {
    auto gdpr = Service::GDPR();
    // The time zone is checked on each call, so the popups' close handlers can call Show freely:
    // elsewhere the gear simply stays hidden.
    if (gdpr && gdpr->IsGDPRTimeZone()) gameObject().setActive(true);
}

void SettingPanel::Hide() {
    gameObject().setActive(false);
}

void SettingPanel::ShowConfigPopup() {
    auto manager = QFPopupManager::I();
    if (!manager) return;
    auto popup = manager->Create<ConfigPopup>(Popup::ConfigPopup, false);
    if (!popup) return;
    // Shared by both handlers below: it tells the hide handler whether the popup closes because
    // the player went on to data sharing.
    auto dataRoute = std::make_shared<bool>(false);
    popup->OnClickDataSetting()
        .subscribe([self = engine::ref(*this), popup, dataRoute](engine::Unit) {
            *dataRoute = true;
            // The flag is already set here, before this popup hides. Set after Hide, it could come
            // too late for the hide handler, and the gear would show over the data-sharing popup.
            if (self) self->ShowGDPRConfigPopup();
            if (popup) popup->Hide();
        })
        .addTo(popup->lifetime());
    popup->OnHide()
        .subscribe([self = engine::ref(*this), dataRoute](engine::Unit) {
            if (self && !*dataRoute) self->Show();
        })
        .addTo(popup->lifetime());
    popup->Show();
}

void SettingPanel::ShowGDPRConfigPopup() {
    // The bottom banner is away while the data-sharing popup is open; its hide handler below
    // brings the banner back together with the gear.
    if (auto ad = Service::Ad()) ad->HideBannerBottom();
    auto manager = QFPopupManager::I();
    if (!manager) return;
    auto popup = manager->Create<GDPRConfigPopup>(Popup::GDPRConfigPopup, false);
    if (!popup) return;
    popup->OnHide()
        .subscribe([self = engine::ref(*this)](engine::Unit) {
            if (auto ad = Service::Ad()) ad->ShowBannerBottom(nullptr);
            if (self) self->Show();
        })
        .addTo(popup->lifetime());
    popup->Show();
}
