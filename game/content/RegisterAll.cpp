/*
 * Runs the registration of each content area one after another in a single fixed sequence. It
 * keeps no state of its own and reports nothing back, so whether an entry already exists is
 * settled inside the functions it calls.
 */
#include "game/content/RegisterAll.h"

#include "game/content/manager/ManagerTemplates.h"
#include "game/content/popup/CatalogTemplates.h"
#include "game/content/popup/PrivacyTemplates.h"
#include "game/content/race/RaceContent.h"
#include "game/content/screens/ingame/InGameTemplates.h"
#include "game/content/screens/loading/LoadingTemplates.h"
#include "game/content/screens/skin/SkinPreviews.h"
#include "game/content/screens/skin/SkinScreenTemplates.h"
#include "game/content/screens/skin/SkinThumbnails.h"
#include "game/content/sound/SoundLibrary.h"
#include "game/content/ui/PopupAnimations.h"

namespace game::content {

void RegisterAll() {
    // CatalogTemplates::Register repeats this call, so the box cells' animator controller does not
    // depend on this line alone.
    PopupAnimations::Register();
    CatalogTemplates::Register();
    PrivacyTemplates::Register();
    ManagerTemplates::Register();
    LoadingTemplates::Register();
    SoundLibrary::Register();
    race::RegisterRaceContent();
    // After the race: the skin screen draws on its materials, controller and heads.
    screens::SkinScreenTemplates::Register();
    screens::SkinThumbnails::Register();
    screens::SkinPreviews::Register();
    InGameTemplates::Register();
}

}  // namespace game::content
