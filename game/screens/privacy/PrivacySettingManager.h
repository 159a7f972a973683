#pragma once
// The privacy popups' own stack, next to the popup manager (QFPopupManager::PrivacySetting): opens
// a popup from "Prefabs/Popup/PrivacySetting/<name>" under _root with the input-block panel shown.
//
// - Create<T>(path): the template named `path`, or T's class name when `path` is empty; the
//   caller then calls the popup's Init and Show. A missing template (or one without T) is logged
//   and gives an empty reference, with input left as it was.
// - A popup leaves the stack when it has hidden (or is destroyed otherwise); the panel stays up
//   while any privacy popup is left, so a child closing over the settings popup keeps the
//   settings popup modal.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/popup/BasePopup.h"
#include "game/framework/popup/PopupCatalog.h"

class PrivacySettingManager : public engine::Component {
public:
    static constexpr std::string_view PrivacySettingPath = PopupCatalog::PrivacySettingPath;

    // Set by the template, else found among the children ("Root", "InputBlockPanel").
    engine::Ref<engine::Transform> _root;
    engine::Ref<engine::GameObject> _inputBlockPanel;

    template <class T>
    engine::Ref<T> Create(std::string_view path);

    // Takes the popup off the stack and releases what nothing uses any more.
    void Remove(const engine::Ref<engine::GameObject>& popup);
    // Destroys every popup on the stack.
    void RemoveAll();
    bool HasPopup();
    int Count();

protected:
    void awake() override;

private:
    engine::Ref<engine::GameObject> Instantiate(const std::string& name);
    void Track(const engine::Ref<engine::GameObject>& go, const engine::Ref<BasePopup>& popup,
               std::string_view className);
    void Discard(const engine::Ref<engine::GameObject>& go, const std::string& name);
    void Prune();
    void UpdatePanel();

    std::vector<engine::Ref<engine::GameObject>> _popupStack;
};

template <class T>
engine::Ref<T> PrivacySettingManager::Create(std::string_view path) {
    const std::string name = path.empty() ? std::string(T::ClassName) : std::string(path);
    engine::Ref<engine::GameObject> go = Instantiate(name);
    if (!go) return {};
    engine::Ref<T> popup = go->getComponent<T>();
    if (!popup) {
        Discard(go, name);
        return {};
    }
    Track(go, popup, T::ClassName);
    return popup;
}
