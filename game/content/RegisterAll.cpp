#include "game/content/RegisterAll.h"

#include "game/content/manager/ManagerTemplates.h"
#include "game/content/popup/CatalogTemplates.h"
#include "game/content/popup/PrivacyTemplates.h"
#include "game/content/race/RaceContent.h"
#include "game/content/screens/ingame/InGameTemplates.h"
#include "game/content/sound/SoundLibrary.h"
#include "game/content/ui/PopupAnimations.h"

namespace game::content {

void RegisterAll() {
    PopupAnimations::Register();
    CatalogTemplates::Register();
    PrivacyTemplates::Register();
    ManagerTemplates::Register();
    SoundLibrary::Register();
    race::RegisterRaceContent();
    InGameTemplates::Register();
}

}  // namespace game::content
