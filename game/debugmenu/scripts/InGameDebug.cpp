/*
 * Reloads the active scene, or looks the player up through the character manager to fill its
 * blocks, which does nothing while the manager, player or model is absent.
 */
#include "game/debugmenu/scripts/InGameDebug.h"

#include "engine/core/Scenes.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/manager/CharacterManager.h"

void InGameDebug::ReloadScene() {
    engine::Scenes::reloadActive();
}

void InGameDebug::GivePlayerMaxBlocks() {
    auto runners = CharacterManager::I();
    auto player = runners ? runners->GetPlayerPresenter() : engine::Ref<CharacterPresenter>();
    if (player && player->Model) player->Model->SetMaxBlockCount();
}
