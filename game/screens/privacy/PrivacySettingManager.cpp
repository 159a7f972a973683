/*
 * Keeps the open privacy popups in _popupStack and the input-block panel in step with it. Create
 * instantiates a template, checks its class, then tracks or discards it; a tracked popup is taken
 * off the stack by its own OnHide. Popups can also be destroyed without hiding, so counting and
 * panel updates prune the stack first.
 */
#include "game/screens/privacy/PrivacySettingManager.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "game/base/resource/QFResource.h"
#include "game/framework/popup/QFPopupManager.h"

void PrivacySettingManager::awake() {
    auto& t = gameObject().transform();
    if (!_root) {
        if (auto root = t.find("Root")) _root = root;
    }
    if (!_inputBlockPanel) {
        if (auto panel = t.find("InputBlockPanel")) _inputBlockPanel = panel->gameObject().ref();
    }
}

engine::Ref<engine::GameObject> PrivacySettingManager::Instantiate(const std::string& name) {
    const std::string path = std::string(PrivacySettingPath) + "/" + name;
    auto prefab = QFResource::LoadPrefab(path);
    if (!prefab) {
        // Nothing to answer: the caller's step goes on, and input must not stay blocked.
        engine::log::warn("PrivacySettingManager: no privacy popup template " + path);
        return {};
    }
    // The panel goes up before the popup is tracked, so Create must go on to Track or Discard;
    // Discard's UpdatePanel lowers the panel again when no other popup is open.
    if (_inputBlockPanel) _inputBlockPanel->setActive(true);
    return engine::instantiate(prefab, _root, false);
}

void PrivacySettingManager::Discard(const engine::Ref<engine::GameObject>& go, const std::string& name) {
    engine::log::warn("PrivacySettingManager: the template " + name + " lacks the requested popup class");
    // This object was never pushed on the stack, so there is no entry to remove.
    engine::destroy(go);
    UpdatePanel();
}

void PrivacySettingManager::Track(const engine::Ref<engine::GameObject>& go,
                                  const engine::Ref<BasePopup>& popup, std::string_view className) {
    _popupStack.push_back(go);
    popup->OnHide()
        .subscribe([self = engine::ref(*this), go](engine::Unit) {
            if (self) self->Remove(go);
        })
        .addTo(popup->lifetime());
    if (QFPopupManager::OnPopupOpened) QFPopupManager::OnPopupOpened(className);
}

void PrivacySettingManager::Remove(const engine::Ref<engine::GameObject>& popup) {
    std::erase(_popupStack, popup);
    engine::Resources::unloadUnused();
    UpdatePanel();
}

void PrivacySettingManager::RemoveAll() {
    // The list is moved out before anything is destroyed, so a callback that reaches Remove
    // meanwhile cannot change the list being walked. Popups are destroyed newest first.
    auto open = std::move(_popupStack);
    _popupStack.clear();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (*it) engine::destroy(*it);
    engine::Resources::unloadUnused();
    UpdatePanel();
}

bool PrivacySettingManager::HasPopup() {
    return Count() > 0;
}

int PrivacySettingManager::Count() {
    Prune();
    return static_cast<int>(_popupStack.size());
}

void PrivacySettingManager::Prune() {
    // Drops empty references and also objects still present but marked for destruction, so a popup
    // on its way out no longer counts or holds the panel up.
    std::erase_if(_popupStack,
                  [](const engine::Ref<engine::GameObject>& p) { return !p || p->destroying(); });
}

void PrivacySettingManager::UpdatePanel() {
    Prune();
    if (_inputBlockPanel) _inputBlockPanel->setActive(!_popupStack.empty());
}
