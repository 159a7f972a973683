/*
 * Loads the stored sharing choice into the toggle and keeps the popup's parts, and the player's
 * stored choice, in step with it. The awake step finds the parts, sets the toggle silently,
 * subscribes the handlers and then fills the partner list. From then on the toggle handler is the
 * one place that switches between the two looks of the popup.
 */
#include "game/screens/settings/GDPRConfigPopup.h"

#include "engine/core/Prefab.h"
#include "game/base/resource/QFResource.h"
#include "game/screens/settings/PartnerLinkCell.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/GDPRService.h"
#include "game/services/progress/PlayerService.h"

// Each part is looked up by name only if its field is still empty, so a reference set beforehand
// wins. A part that is not found stays empty and the code below skips it.
void GDPRConfigPopup::awake() {
    BasePopup::awake();
    if (!_deleteAllMyDataBtn) _deleteAllMyDataBtn = FindPart<engine::Button>("DeleteAllMyDataBtn");
    if (!_disableImageObject) _disableImageObject = FindPart("DisableImageObject");
    if (!_deleteAllMyDataBtnText) _deleteAllMyDataBtnText = FindPart<engine::Text>("DeleteAllMyDataBtnText");
    if (!_shareMyDataToggle) _shareMyDataToggle = FindPart<engine::Toggle>("ShareMyDataToggle");
    if (!_scrollViewContent) {
        if (auto content = FindPart("ScrollViewContent")) _scrollViewContent = content->transform().ref();
    }
    if (!_yesBtn) _yesBtn = FindPart<engine::Button>("YesBtn");
    auto player = Service::Player();
    // Set before Bind and without notifying, so the handler first meets the stored choice instead
    // of the template's. With no player service the toggle starts off.
    if (_shareMyDataToggle) _shareMyDataToggle->setIsOnWithoutNotify(player && player->IsShareMyData());
    Bind();
    SetPartnerLinkList();
}

void GDPRConfigPopup::Bind() {
    if (_deleteAllMyDataBtn) {
        // The first tap passes and further ones within the interval of 0.5 are dropped: of taps at
        // 0.0, 0.3 and 0.6, the middle one does nothing.
        _deleteAllMyDataBtn->onClick()
            .throttleFirst(InputInterval)
            .subscribe([this](engine::Unit) { OnClickDeleteAllMyData(); })
            .addTo(lifetime());
    }
    if (_shareMyDataToggle) {
        _shareMyDataToggle->onValueChanged(true)
            .subscribe([this](bool isOn) { OnShareMyDataToggleValueChanged(isOn); })
            .addTo(lifetime());
    } else {
        // Without a toggle nothing would ever call the handler, so it runs once with false to
        // bring the buttons into the sharing-off state.
        OnShareMyDataToggleValueChanged(false);
    }
}

void GDPRConfigPopup::OnShareMyDataToggleValueChanged(bool isOn) {
    // The SDKs hear a change, not the value the popup opened with.
    if (auto player = Service::Player(); player && player->IsShareMyData() != isOn)
        player->SetShareMyData(isOn);
    if (_yesBtn) _yesBtn->gameObject().setActive(isOn);
    if (_disableImageObject) _disableImageObject->setActive(!isOn);
    // Deletion can be asked for only while sharing is off, the opposite of the yes button.
    if (_deleteAllMyDataBtn) _deleteAllMyDataBtn->interactable = !isOn;
}

void GDPRConfigPopup::OnClickDeleteAllMyData() {
    if (auto gdpr = Service::GDPR()) gdpr->OpenDeleteAllMyDataMailer();
}

// Adds one row per partner under the scroll content and removes none, so a second call would list
// each partner twice. Without the service, the content node or the prefab the list stays empty.
void GDPRConfigPopup::SetPartnerLinkList() {
    auto gdpr = Service::GDPR();
    if (!gdpr || !_scrollViewContent) return;
    auto prefab = QFResource::LoadPrefab(PartnerLinkCell::TemplatePath);
    if (!prefab) return;
    for (const GdprPartnerLinkDTO& row : gdpr->GetGDPRPartnerLinks()) {
        auto cell = engine::instantiateAs<PartnerLinkCell>(prefab, _scrollViewContent, false);
        if (cell) cell->Init(row.Title, row.Url);
    }
}
