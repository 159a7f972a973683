#pragma once
// Where each catalogue popup's template lives: "Prefabs/Popup/<entry>" under the built-in root,
// so the full resource path is "BuildIn/Prefabs/Popup/<entry>". The privacy popups have their own
// folder, "Prefabs/Popup/PrivacySetting", and are named by their class.
#include <array>
#include <string>
#include <string_view>

#include "game/framework/popup/Popup.h"

class PopupCatalog {
public:
    static constexpr std::string_view PrivacySettingPath = "Prefabs/Popup/PrivacySetting";

    // "CmnPopup", "GDPR/ConfigPopup", ...; empty for a value outside the enumeration.
    static std::string_view EntryOf(Popup type);
    // "Prefabs/Popup/<entry>" (the path QFResource takes); empty for an unknown value.
    static std::string PathOf(Popup type);
    // "BuildIn/Prefabs/Popup/<entry>" (the registered resource path); empty for an unknown value.
    static std::string ResourcePathOf(Popup type);
    // "BuildIn/Prefabs/Popup/PrivacySetting/<name>".
    static std::string PrivacyResourcePathOf(std::string_view name);

    static const std::array<Popup, 10>& All();
};
