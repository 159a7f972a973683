#pragma once
// The "InGame" scene: the framework's scene managers (popups, vibration, audio) when none is
// loaded, the race half (game::race::BuildInGameRace), the screens canvas with its classes on
// their parts, and the presenter that runs the scene's flow from its first frame.
#include <vector>

#include "engine/core/Ref.h"
#include "game/race/scene/InGameRaceScene.h"
#include "game/screens/result/ArrowRateValue.h"

class InGamePresenter;
class InGameView;

namespace game::screens {

struct InGameSceneObjects {
    game::race::InGameRaceObjects race;
    engine::Ref<InGameView> view;
    engine::Ref<InGamePresenter> presenter;
};

// Registers the scene builder under "InGame" (a later call replaces it).
void RegisterInGameScene();
// Builds the scene's objects into the scene being built, or the active one.
InGameSceneObjects BuildInGameScene();
// The clear panel's roulette: shares and multipliers, left to right.
std::vector<ArrowRateValue> RouletteSegments();

}  // namespace game::screens
