/*
 * Looks each object up afresh on every call and keeps no reference, so a test sees whatever is in
 * the scene now. The panels are reached through the active view; race state and services come from
 * global access points instead.
 */
#pragma once
// The in-game scene's parts as tests look at them, for test programs that link game_screens.
#include "engine/core/World.h"
#include "game/race/manager/InGameManager.h"
#include "game/screens/home/HomePanel.h"
#include "game/screens/ingame/InGamePresenter.h"
#include "game/screens/ingame/InGameView.h"
#include "game/screens/result/ClearPanel.h"
#include "game/screens/result/GameOverPanel.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/StageService.h"

namespace testsupport {

struct InGameParts {
    static engine::Ref<InGamePresenter> Presenter() {
        return engine::World::findFirstActive<InGamePresenter>();
    }
    static engine::Ref<InGameView> View() { return engine::World::findFirstActive<InGameView>(); }
    // With no active view this gives an empty Ref, so a test can ask before the scene is up.
    static engine::Ref<HomePanel> Home() { return View() ? View()->_homePanel : engine::Ref<HomePanel>(); }
    static engine::Ref<ClearPanel> Clear() {
        return View() ? View()->_clearPanel : engine::Ref<ClearPanel>();
    }
    static engine::Ref<GameOverPanel> GameOver() {
        return View() ? View()->_gameOverPanel : engine::Ref<GameOverPanel>();
    }
    static InGameState RaceState() { return InGameManager::I()->CurrentInGameState.value(); }
    // Dereferenced with no check, so the services must exist before this is called.
    static StageService& Stage() { return *Service::Stage(); }
    static PlayerService& Player() { return *Service::Player(); }
};

}  // namespace testsupport
