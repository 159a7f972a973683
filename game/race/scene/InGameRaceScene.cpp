/*
 * Creates the objects a race needs and then runs the set-up that fills them. BuildInGameRace puts
 * the managers on one object and hands them their cameras, skies, seas, stage root and joystick
 * through their public fields. SetUpRace finds those managers again through their singletons, so
 * it can only succeed once they exist. Content that is not registered does not stop the build: a
 * sea becomes an empty object, a sky stays null and a joystick part goes without its sprite.
 */
#include "game/race/scene/InGameRaceScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Render.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/VirtualJoystick.h"
#include "game/base/constants/ResourcesData.h"
#include "game/race/block/BlockManager.h"
#include "game/race/common/RaceResources.h"
#include "game/race/manager/AutoAdManager.h"
#include "game/race/manager/CameraManager.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/stage/NavMeshManager.h"
#include "game/race/stage/StageManager.h"

namespace game::race {

namespace {

// All virtual cameras are made here, and switching between them is a matter of enabling: with the
// goal camera (20) and the playing camera (10) both on, the goal camera wins.
engine::Ref<engine::VirtualCamera> MakeVirtualCamera(const char* name, int priority, bool enabled) {
    auto go = engine::GameObject::create(name);
    auto cam = go->addComponent<engine::VirtualCamera>();
    cam->priority = priority;
    cam->setEnabled(enabled);
    return cam;
}

engine::Ref<engine::GameObject> MakeSea(const char* name) {
    auto prefab =
        RaceResources::LoadTemplate(TemplateKind::Prefab, std::string(ResourcesData::PrefabPath) + name);
    auto sea = engine::instantiate(prefab);
    // An empty object stands in when there is no instance, so StageManager still gets something to
    // switch on.
    if (!sea) sea = engine::GameObject::create(name);
    sea->setName(name);
    // Both seas start hidden; StageManager::CreateBg shows the one the stage's background names.
    sea->setActive(false);
    return sea;
}

// Asks before loading, so an unregistered sky gives null; the users of the skies test for that
// before setting one.
std::shared_ptr<engine::Material> Sky(const char* name) {
    const std::string path = std::string(ResourcesData::MaterialPath) + "Sky/" + name;
    return engine::Resources::has<engine::Material>(path) ? engine::Resources::load<engine::Material>(path)
                                                          : nullptr;
}

// The base's size on the reference canvas, about the stick's travel (2 x its radius) in the
// portrait window; the stick sizes the base to its travel when it shows it.
constexpr float JoystickLookSize = 280.0f;

// A part of the stick's look: hidden until a finger holds the stick, which places it (and sizes
// the base to its travel); the knob keeps `share` of the base's size.
engine::Ref<engine::RectTransform> JoystickPart(engine::Transform& area, const char* name, const char* sprite,
                                                float share) {
    auto go = engine::ui::createObject(name, area.ref());
    auto rect = go->getComponent<engine::RectTransform>();
    rect->setSize(engine::Vec2(JoystickLookSize * share));
    auto image = go->addComponent<engine::Image>();
    // The parts lie over the touch area, so they must not take the pointer away from the area's
    // own image, which drives the stick.
    image->raycastTarget = false;
    if (engine::Resources::has<engine::Sprite>(sprite))
        image->sprite = engine::Resources::load<engine::Sprite>(sprite);
    go->setActive(false);
    return rect;
}

}  // namespace

InGameRaceObjects BuildInGameRace() {
    InGameRaceObjects o;

    auto camera = engine::GameObject::create("Main Camera");
    camera->setTag("MainCamera");
    o.mainCamera = camera->addComponent<engine::Camera>();
    camera->addComponent<engine::CameraBrain>();

    // The managers share one object, so they live and go together.
    auto managers = engine::GameObject::create("InGameManagers");
    o.inGame = managers->addComponent<InGameManager>();
    o.characters = managers->addComponent<CharacterManager>();
    o.cameras = managers->addComponent<CameraManager>();
    o.blocks = managers->addComponent<BlockManager>();
    o.stage = managers->addComponent<StageManager>();
    o.navMesh = managers->addComponent<NavMeshManager>();
    o.autoAd = managers->addComponent<AutoAdManager>();

    o.cameras->_playingCam = MakeVirtualCamera("PlayingCam", PlayingCamPriority, true);
    // Wide enough that the portrait window shows all four lanes from the start line on.
    o.cameras->_playingCam->fieldOfView = PlayingCamLens;
    o.cameras->_goalCam = MakeVirtualCamera("GoalCam", GoalCamPriority, false);
    o.cameras->_normalGoalGimmickCam =
        MakeVirtualCamera("NormalGoalGimmickCam", NormalGoalGimmickCamPriority, false);
    o.cameras->_portalCamera = MakeVirtualCamera("PortalCamera", PortalCamPriority, false);

    o.stageRoot = engine::GameObject::create("StageRoot")->transform().ref();
    o.stage->_stageRoot = o.stageRoot;
    o.stage->_daySky = Sky("Day");
    o.stage->_nightSky = Sky("Night");
    o.stage->_blueSeaObj = MakeSea("BlueSea");
    o.stage->_greenSeaObj = MakeSea("GreenSea");
    // The bake covers what lies under this root, and CreateStage parents its fields and gimmicks
    // to the same one; two different roots would leave the course out of the mesh.
    o.navMesh->_navMeshSurface = o.stageRoot;
    // The day sky is the starting point; CreateBg replaces it only for a background that names
    // another sky, so a sea background keeps it.
    if (o.stage->_daySky) engine::Render::setSky(o.stage->_daySky);

    auto canvasObj = engine::GameObject::create("JoystickCanvas");
    canvasObj->addComponent<engine::Canvas>();
    canvasObj->addComponent<engine::CanvasScaler>();
    auto area = engine::ui::createObject("Joystick", canvasObj->transform().ref());
    area->getComponent<engine::RectTransform>()->stretchToParent();
    auto image = area->addComponent<engine::Image>();
    // Alpha 0 keeps the full-screen area unseen while its image is still there to receive touches.
    image->color = {1.0f, 1.0f, 1.0f, 0.0f};
    o.joystick = area->addComponent<engine::VirtualJoystick>();
    o.joystick->base = JoystickPart(area->transform(), "Base", JoystickBaseSprite, 1.0f);
    // With a share of 0.45 the knob is 280 x 0.45 = 126 across.
    o.joystick->knob = JoystickPart(area->transform(), "Knob", JoystickKnobSprite, 0.45f);
    o.inGame->_joyStick = o.joystick;
    return o;
}

// The order of the steps matters. Runner models read the stage order, so it is set first.
// CreateStage takes its lanes from the list CreateCharacters stores and ends by asking
// BlockManager for the first blocks, so both come before it. InitCharacters needs the finished
// course.
bool SetUpRace(const StageOrderDTO& order, const StageDTO& stage) {
    auto inGame = InGameManager::I();
    auto blocks = BlockManager::I();
    auto characters = CharacterManager::I();
    auto course = StageManager::I();
    // Tested before the first step, so a false return leaves the race untouched. The camera and
    // navigation managers are not required here: the code that uses them skips its step when they
    // are absent.
    if (!inGame || !blocks || !characters || !course) {
        engine::log::error("race: the in-game scene has no race managers");
        return false;
    }
    inGame->SetCurrentStageOrder(order);
    blocks->Init();
    characters->CreateCharacters(stage.NpcIdList);
    course->CreateStage(stage.Id);
    characters->InitCharacters();
    return true;
}

}  // namespace game::race
