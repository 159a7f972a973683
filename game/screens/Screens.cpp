/*
 * Hands registration to the settings, reward popup, skin, in-game and loading screens in turn; it
 * keeps no state and checks nothing itself.
 */
#include "game/screens/Screens.h"

#include "game/screens/ingame/InGameScene.h"
#include "game/screens/loading/LoadingScene.h"
#include "game/screens/reward/RewardPopupClasses.h"
#include "game/screens/settings/SettingsScreens.h"
#include "game/screens/skin/SkinScene.h"

void Screens::Register() {
    SettingsScreens::Register();
    RewardPopupClasses::Register();
    SkinScene::Register();
    game::screens::RegisterInGameScene();
    LoadingScene::Register();
}
