/*
 * Ties each settings and privacy template to the component class that drives it, and creates
 * nothing itself. The keys come from the same catalogue and constants that name the templates, so
 * a popup is keyed by its resource path and an overlay or manager by its slot.
 */
#include "game/screens/settings/SettingsScreens.h"

#include "game/content/manager/ManagerTemplates.h"
#include "game/content/popup/CatalogTemplates.h"
#include "game/framework/popup/PopupCatalog.h"
#include "game/framework/popup/TemplateClassRegistry.h"
#include "game/screens/privacy/AccountDeletePopup.h"
#include "game/screens/privacy/AgeVerificationPopup.h"
#include "game/screens/privacy/DoNotSellPopup.h"
#include "game/screens/privacy/PrivacyPolicyConsentPopup.h"
#include "game/screens/privacy/PrivacySettingManager.h"
#include "game/screens/privacy/PrivacySettingPopup.h"
#include "game/screens/settings/ConfigPopup.h"
#include "game/screens/settings/ConfirmationOfTermsPopup.h"
#include "game/screens/settings/GDPRConfigPopup.h"
#include "game/screens/settings/PartnerLinkCell.h"
#include "game/screens/settings/SettingPanel.h"

// A new screen of this group needs its own entry here, under the key by which its template is
// looked up.
void SettingsScreens::Register() {
    using game::content::CatalogTemplates;
    using game::content::ManagerTemplates;
    TemplateClassRegistry::Set<ConfigPopup>(PopupCatalog::ResourcePathOf(Popup::ConfigPopup));
    // SettingPanel creates this popup by the same catalogue id, Popup::GDPRConfigPopup, so id and
    // class have to stay paired.
    TemplateClassRegistry::Set<GDPRConfigPopup>(PopupCatalog::ResourcePathOf(Popup::GDPRConfigPopup));
    TemplateClassRegistry::Set<ConfirmationOfTermsPopup>(
        PopupCatalog::ResourcePathOf(Popup::ConfirmationOfTermsPopup));
    // A list row and not a popup, so its path comes from the template constants; GDPRConfigPopup
    // makes one copy per partner.
    TemplateClassRegistry::Set<PartnerLinkCell>(CatalogTemplates::PartnerLinkCellPath);
    // The consent popup's template carries the platform's suffix.
    TemplateClassRegistry::Set<PrivacyPolicyConsentPopup>(
        PopupCatalog::PrivacyResourcePathOf("PrivacyPolicyConsentPopupAnd"));
    // This popup and the three after it build their path from the ClassName constant of the class,
    // so changing that constant also changes the key.
    TemplateClassRegistry::Set<AgeVerificationPopup>(
        PopupCatalog::PrivacyResourcePathOf(AgeVerificationPopup::ClassName));
    TemplateClassRegistry::Set<DoNotSellPopup>(
        PopupCatalog::PrivacyResourcePathOf(DoNotSellPopup::ClassName));
    TemplateClassRegistry::Set<PrivacySettingPopup>(
        PopupCatalog::PrivacyResourcePathOf(PrivacySettingPopup::ClassName));
    TemplateClassRegistry::Set<AccountDeletePopup>(
        PopupCatalog::PrivacyResourcePathOf(AccountDeletePopup::ClassName));
    // The last two are keyed by slot constants instead of catalogue paths.
    TemplateClassRegistry::Set<SettingPanel>(ManagerTemplates::SettingPanelSlot);
    TemplateClassRegistry::Set<PrivacySettingManager>(ManagerTemplates::PrivacySettingSlot);
}
