#pragma once
// The race half of the "InGame" scene, and the race's set-up steps.
//
// BuildInGameRace() creates, in the scene being built (or the active one): the race managers
// (InGameManager with the joystick, CharacterManager, CameraManager, BlockManager, StageManager
// with the stage root, the skies and the seas, NavMeshManager over the stage root, AutoAdManager),
// the main camera with its camera brain, the four virtual cameras (playing 10, goal 20,
// goal machine 20, portal 30; all but the playing camera off; the playing camera with a lens of its
// own) and the joystick's canvas with the stick's base and knob.
//
// SetUpRace() runs the race's steps of the in-game scene's initialisation in their order:
// SetCurrentStageOrder, BlockManager.Init, CreateCharacters, CreateStage, InitCharacters.
#include "engine/core/Ref.h"
#include "game/data/master/stage/StageDTO.h"
#include "game/data/master/stage/StageOrderDTO.h"

namespace engine {
class Camera;
class Transform;
class VirtualCamera;
class VirtualJoystick;
}  // namespace engine
class AutoAdManager;
class BlockManager;
class CameraManager;
class CharacterManager;
class InGameManager;
class NavMeshManager;
class StageManager;

namespace game::race {

struct InGameRaceObjects {
    engine::Ref<InGameManager> inGame;
    engine::Ref<CharacterManager> characters;
    engine::Ref<CameraManager> cameras;
    engine::Ref<BlockManager> blocks;
    engine::Ref<StageManager> stage;
    engine::Ref<NavMeshManager> navMesh;
    engine::Ref<AutoAdManager> autoAd;
    engine::Ref<engine::VirtualJoystick> joystick;
    engine::Ref<engine::Transform> stageRoot;
    engine::Ref<engine::Camera> mainCamera;
};

// Camera priorities of the race.
inline constexpr int PlayingCamPriority = 10;
inline constexpr int GoalCamPriority = 20;
inline constexpr int NormalGoalGimmickCamPriority = 20;
inline constexpr int PortalCamPriority = 30;
// The joystick's look, drawn under the finger while it holds the stick (plain squares when the
// content has not registered them).
inline constexpr const char* JoystickBaseSprite = "Sprites/Race/JoystickBase";
inline constexpr const char* JoystickKnobSprite = "Sprites/Race/JoystickKnob";
// The playing camera's vertical field of view, degrees (the others keep the main camera's).
inline constexpr float PlayingCamLens = 72.0f;

InGameRaceObjects BuildInGameRace();
// False (logged) when the managers are missing.
bool SetUpRace(const StageOrderDTO& order, const StageDTO& stage);

}  // namespace game::race
