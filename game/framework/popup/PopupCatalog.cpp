/*
 * Turns a catalogue value into a resource path in steps: EntryOf gives the name, PathOf puts the
 * popup folder in front, and ResourcePathOf passes the result through QFResource::FullPath. An
 * unknown value stays an empty string through all three steps. Privacy popups bypass the
 * enumeration and are addressed by name.
 */
#include "game/framework/popup/PopupCatalog.h"

#include "game/base/constants/ResourcesData.h"
#include "game/base/resource/QFResource.h"

std::string_view PopupCatalog::EntryOf(Popup type) {
    switch (type) {
        case Popup::Common:
            return "CmnPopup";
        case Popup::NormalSkinPopup:
            return "NormalSkinPopup";
        case Popup::SpecialSkinPopup:
            return "SpecialSkinPopup";
        case Popup::SelectBoxPopup:
            return "SelectBoxPopup";
        case Popup::ItemPopup:
            return "ItemPopup";
        case Popup::ConfirmationOfTermsPopup:
            return "GDPR/ConfirmationOfTermsPopup";
        case Popup::ConfigPopup:
            return "GDPR/ConfigPopup";
        case Popup::GDPRConfigPopup:
            return "GDPR/GDPRConfigPopup";
        case Popup::SessionRewardPopup:
            return "SessionRewardPopup";
        case Popup::SessionRewardExplainPopup:
            return "SessionRewardExplainPopup";
    }
    // Reached only for a value cast from outside the enumeration.
    return {};
}

std::string PopupCatalog::PathOf(Popup type) {
    const std::string_view entry = EntryOf(type);
    // Without this check an unknown value would yield the bare folder with a trailing slash, which
    // callers testing for empty would take as a path.
    if (entry.empty()) return {};
    std::string path(ResourcesData::PopupPath);
    path += '/';
    path += entry;
    return path;
}

std::string PopupCatalog::ResourcePathOf(Popup type) {
    const std::string path = PathOf(type);
    return path.empty() ? std::string() : QFResource::FullPath(path);
}

std::string PopupCatalog::PrivacyResourcePathOf(std::string_view name) {
    std::string path(PrivacySettingPath);
    path += '/';
    path += name;
    return QFResource::FullPath(path);
}

const std::array<Popup, 10>& PopupCatalog::All() {
    // Listed by hand in enumeration order: a new popup needs a line here, a case in EntryOf and a
    // larger array size.
    static const std::array<Popup, 10> all = {
        Popup::Common,
        Popup::NormalSkinPopup,
        Popup::SpecialSkinPopup,
        Popup::SelectBoxPopup,
        Popup::ItemPopup,
        Popup::ConfirmationOfTermsPopup,
        Popup::ConfigPopup,
        Popup::GDPRConfigPopup,
        Popup::SessionRewardPopup,
        Popup::SessionRewardExplainPopup,
    };
    return all;
}
