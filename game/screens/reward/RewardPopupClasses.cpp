/*
 * Binds popup and overlay classes to the template slots they belong to, and unbinds them again.
 * The slot strings are the keys of TemplateClassRegistry, so Register and Clear have to arrive at
 * the same strings for the one to undo the other.
 */
#include "game/screens/reward/RewardPopupClasses.h"

#include <string>
#include <vector>

#include "game/content/manager/ManagerTemplates.h"
#include "game/framework/popup/PopupCatalog.h"
#include "game/framework/popup/TemplateClassRegistry.h"
#include "game/screens/reward/NormalSkinPopup.h"
#include "game/screens/reward/SessionRewardExplainPopup.h"
#include "game/screens/reward/SessionRewardPopup.h"
#include "game/screens/reward/SessionRewardTimerPanel.h"
#include "game/screens/treasure/ClearPopup.h"
#include "game/screens/treasure/ItemPopup.h"
#include "game/screens/treasure/SelectBoxPopup.h"

namespace {

// Must name the same seven slots as Register. A class registered there but left out here would
// stay on its slot after Clear.
std::vector<std::string> Slots() {
    return {PopupCatalog::ResourcePathOf(Popup::SessionRewardPopup),
            PopupCatalog::ResourcePathOf(Popup::SessionRewardExplainPopup),
            PopupCatalog::ResourcePathOf(Popup::NormalSkinPopup),
            PopupCatalog::ResourcePathOf(Popup::SelectBoxPopup),
            PopupCatalog::ResourcePathOf(Popup::ItemPopup),
            ClearPopup::PathInResources,
            game::content::ManagerTemplates::SessionRewardTimerSlot};
}

}  // namespace

// Five slots take their path from PopupCatalog. ClearPopup carries its own path constant, and the
// timer panel uses a slot of the manager's template, so neither is looked up in the catalog.
void RewardPopupClasses::Register() {
    TemplateClassRegistry::Set<SessionRewardPopup>(PopupCatalog::ResourcePathOf(Popup::SessionRewardPopup));
    TemplateClassRegistry::Set<SessionRewardExplainPopup>(
        PopupCatalog::ResourcePathOf(Popup::SessionRewardExplainPopup));
    TemplateClassRegistry::Set<NormalSkinPopup>(PopupCatalog::ResourcePathOf(Popup::NormalSkinPopup));
    TemplateClassRegistry::Set<SelectBoxPopup>(PopupCatalog::ResourcePathOf(Popup::SelectBoxPopup));
    TemplateClassRegistry::Set<ItemPopup>(PopupCatalog::ResourcePathOf(Popup::ItemPopup));
    TemplateClassRegistry::Set<ClearPopup>(ClearPopup::PathInResources);
    TemplateClassRegistry::Set<SessionRewardTimerPanel>(
        game::content::ManagerTemplates::SessionRewardTimerSlot);
}

// Works by slot alone, whatever class is registered on it.
void RewardPopupClasses::Clear() {
    for (const std::string& slot : Slots()) TemplateClassRegistry::Clear(slot);
}
