#pragma once
// The popup catalogue: every modal window the screens open through QFPopupManager::Create.
// PopupCatalog maps each entry to its template.
enum class Popup {
    Common = 0,
    NormalSkinPopup = 1,
    SpecialSkinPopup = 2,
    SelectBoxPopup = 3,
    ItemPopup = 4,
    ConfirmationOfTermsPopup = 5,
    ConfigPopup = 6,
    GDPRConfigPopup = 7,
    SessionRewardPopup = 8,
    SessionRewardExplainPopup = 9,
};
