#include "game/content/race/GoalTemplates.h"

#include <memory>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/text/Text.h"
#include "game/content/race/RaceShapes.h"
#include "game/race/goal/NormalGoalGimmick.h"
#include "game/race/goal/RateCube.h"
#include "game/race/goal/SuperGoalLight.h"

namespace game::content::race {

namespace {

using engine::MeshBuilder;
using engine::Vec3;

constexpr float CubeWidth = 4.0f;

// A unit cube scaled to the cube's size; the label lies on its top face, its canvas scaled back
// so the text keeps its proportions.
void BuildRateCube(engine::GameObject& root) {
    auto cube = root.addComponent<RateCube>();
    engine::Transform& t = root.transform();
    t.setLocalScale({CubeWidth, 1.0f, GoalTemplates::CubeDepth});
    cube->_renderer = Part(t, "Cube", MeshBuilder::box(), "Materials/RateCube/RateCube0", engine::kVec3Zero);
    auto canvas = engine::ui::createObject("Label", t.ref());
    canvas->addComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WorldSpace;
    canvas->transform().setLocalPosition({0.0f, 0.52f, 0.0f});
    canvas->transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    canvas->transform().setLocalScale({0.01f / CubeWidth, 0.01f / GoalTemplates::CubeDepth, 0.01f});
    canvas->getComponent<engine::RectTransform>()->setSize({300.0f, 200.0f});
    auto label = engine::ui::createObject("Rate", canvas->transform().ref());
    label->getComponent<engine::RectTransform>()->stretchToParent();
    auto text = label->addComponent<engine::Text>();
    text->alignment = engine::TextAlignment::MiddleCenter;
    text->fontSize = 110.0f;
    text->bold = true;
    text->wrap = false;
    text->outlineColor = LabelOutline;
    text->outlineWidth = 7.0f;
    text->raycastTarget = false;
    cube->_rateText = text;
}

// The rider hangs on a line well below the cabin, so that the race camera, above and behind,
// sees it under the helicopter rather than behind it; the helicopter waits and flies high enough
// that a rider of the largest size clears the cubes.
constexpr float PlugDrop = 3.0f;
constexpr float WaitHeight = 5.8f;
constexpr float FlightHeight = 9.1f;

void BuildHelicopter(NormalGoalGimmick& g, engine::Transform& t) {
    auto heli = engine::GameObject::create("Helicopter", t.ref());
    heli->transform().setLocalPosition({0.0f, WaitHeight, -6.0f});
    engine::Transform& h = heli->transform();
    g._helicopterTransform = h.ref();
    Part(h, "Cabin", MeshBuilder::sphere(1.2f, 16, 10), "Materials/Race/Helicopter", engine::kVec3Zero, {},
         {1.0f, 0.9f, 1.3f});
    Part(h, "Window", MeshBuilder::sphere(0.7f, 12, 8), "Materials/Race/Glass", {0.0f, 0.2f, 0.9f});
    // The tail boom rises steeply and the skids are short: a level tail would lie on the line
    // from the camera, behind and above, to the rider.
    Part(h, "Tail", MeshBuilder::box({0.25f, 0.25f, 1.9f}), "Materials/Race/Helicopter", {0.0f, 0.95f, -1.7f},
         {43.0f, 0.0f, 0.0f});
    Part(h, "Fin", MeshBuilder::box({0.1f, 0.9f, 0.5f}), "Materials/Race/Helicopter", {0.0f, 1.9f, -2.45f});
    for (float x : {-0.8f, 0.8f})
        Part(h, x < 0 ? "SkidL" : "SkidR", MeshBuilder::box({0.12f, 0.12f, 1.6f}), "Materials/Race/Metal",
             {x, -1.25f, 0.0f});
    // The mount turns the propeller's local z upright: its spin about z is a spin about the mast.
    auto mount = Point(h, "RotorMount", {0.0f, 1.3f, 0.0f}, {-90.0f, 0.0f, 0.0f});
    auto rotor = engine::GameObject::create("Propeller", mount);
    g._propellerTransform = rotor->transform().ref();
    Part(rotor->transform(), "Blade1", MeshBuilder::box({4.4f, 0.3f, 0.05f}), "Materials/Race/Metal",
         engine::kVec3Zero);
    Part(rotor->transform(), "Blade2", MeshBuilder::box({0.3f, 4.4f, 0.05f}), "Materials/Race/Metal",
         engine::kVec3Zero);
    Part(h, "Line", MeshBuilder::cylinder(0.04f, PlugDrop - 1.0f, 6), "Materials/Race/Metal",
         {0.0f, -(1.0f + PlugDrop) / 2.0f, 0.0f});
    g._plugSetTransform = Point(h, "PlugSet", {0.0f, -PlugDrop, 0.0f});
    auto speed = engine::GameObject::create("SpeedEffect", h.ref());
    for (int i = 0; i < 4; ++i)
        Part(speed->transform(), "Line" + std::to_string(i + 1), MeshBuilder::box({0.06f, 0.06f, 2.5f}),
             "Materials/Race/Spark", {-1.2f + 0.8f * i, 0.2f * (i % 2), -3.0f});
    g._speedEffect = speed;
}

void BuildNormalGoal(engine::GameObject& root) {
    auto g = root.addComponent<NormalGoalGimmick>();
    engine::Transform& t = root.transform();
    g->KickTrn = Point(t, "Kick", {0.0f, 0.0f, -6.0f});
    g->StartMoveTrn = Point(t, "StartMove", {0.0f, FlightHeight, -6.0f});
    auto marker = Part(t, "StartPosEffect", MeshBuilder::ring(0.9f, 1.3f, 24), "Materials/Race/Arrow",
                       {0.0f, 0.03f, -6.0f});
    g->_startPosEffect = marker->gameObject().ref();
    BuildHelicopter(*g, t);
    g->_rateCubeRoot = Point(t, "RateCubeRoot", {0.0f, 0.5f, GoalTemplates::CubeDepth / 2.0f});
    g->_rateCube = std::make_shared<engine::Prefab>("RateCube", BuildRateCube);
    const float row = GoalTemplates::CubeDepth * NormalGoalGimmick::MaxCount;
    Part(t, "RowBase", MeshBuilder::box({CubeWidth + 1.0f, 0.3f, row + 2.0f}), "Materials/Race/GoalDark",
         {0.0f, -0.15f, row / 2.0f});
}

// Modelled in a unit cube and scaled by 4: its local z scale is its depth.
void BuildSuperGoal(engine::GameObject& root) {
    engine::Transform& t = root.transform();
    t.setLocalScale(Vec3(4.0f));
    Part(t, "Base", MeshBuilder::box({1.0f, 0.12f, 1.0f}), "Materials/Race/Trophy", {0.0f, -0.22f, 0.0f});
    Part(t, "Stem", MeshBuilder::cylinder(0.08f, 0.35f, 12), "Materials/Race/Trophy", {0.0f, 0.0f, 0.0f});
    Part(t, "Cup", MeshBuilder::cone(0.3f, 0.45f, 20), "Materials/Race/Trophy", {0.0f, 0.38f, 0.0f},
         {180.0f, 0.0f, 0.0f});
    Part(t, "Star", MeshBuilder::sphere(0.1f, 12, 8), "Materials/Race/Spark", {0.0f, 0.7f, 0.0f});
    auto light = engine::GameObject::create("Light", t.ref());
    // The beam sits 0.25 above this object's origin, so turning the Light swings the beam round
    // that point instead of about its own middle.
    light->transform().setLocalPosition({0.0f, 0.85f, 0.0f});
    light->addComponent<SuperGoalLight>();
    Part(light->transform(), "Beam", MeshBuilder::cone(0.12f, 0.5f, 12), "Materials/Race/Spark",
         {0.0f, 0.25f, 0.0f});
}

void BuildClearEffect(engine::GameObject& root) {
    auto ps = root.addComponent<engine::ParticleSystem>();
    ps->shape().angle = 40.0f;  // the race turns it to open upward
    // OneShot does not touch the shape, so the angle set above stays.
    OneShot(*ps, {{1.0f, 0.45f, 0.7f, 1.0f}, 0.25f, 1.5f, 8.0f, 0.6f}, 60, true);
    // Two rows of three: i % 3 picks the column and the whole-number i / 3 the row. Piece 4 lands
    // at x 0, z 0.3, turned by 120 degrees.
    for (int i = 0; i < 6; ++i)
        Part(root.transform(), "Confetti" + std::to_string(i + 1), MeshBuilder::box({0.15f, 0.02f, 0.1f}),
             "Materials/Race/Confetti", {0.25f * (i % 3) - 0.25f, 0.0f, 0.3f * (i / 3)},
             {0.0f, 30.0f * i, 0.0f});
}

}  // namespace

// AddPrefab skips a path that is already taken, so a second call changes nothing.
void GoalTemplates::Register() {
    AddPrefab("GoalGimmicks/NormalGoal", BuildNormalGoal);
    AddPrefab("Prefabs/SuperGoal", BuildSuperGoal);
    AddPrefab("Effects/ClearEffect", BuildClearEffect);
}

}  // namespace game::content::race
