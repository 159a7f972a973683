#include "game/content/race/GoalTemplates.h"

#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/MeshBuilder.h"
#include "game/content/race/RaceShapes.h"
#include "game/race/goal/NormalGoalGimmick.h"

namespace game::content::race {

namespace {

using engine::MeshBuilder;

void BuildNormalGoal(engine::GameObject& root) {
    auto g = root.addComponent<NormalGoalGimmick>();
    engine::Transform& t = root.transform();
    g->KickTrn = Point(t, "Kick", {0.0f, 0.0f, 1.0f});
    g->StartMoveTrn = Point(t, "StartMove", {0.0f, 6.0f, 2.0f});
    auto heli = engine::GameObject::create("Helicopter", t.ref());
    heli->transform().setLocalPosition({0.0f, 3.0f, 2.0f});
    Part(heli->transform(), "Cabin", MeshBuilder::sphere(1.2f, 16, 10), "Materials/Race/Helicopter",
         {0.0f, 0.0f, 0.0f});
    Part(heli->transform(), "Tail", MeshBuilder::box({0.3f, 0.3f, 2.5f}), "Materials/Race/Helicopter",
         {0.0f, 0.2f, -2.0f});
    auto rotor = engine::GameObject::create("Propeller", heli->transform().ref());
    rotor->transform().setLocalPosition({0.0f, 1.3f, 0.0f});
    Part(rotor->transform(), "Blade1", MeshBuilder::box({4.0f, 0.05f, 0.3f}), "Materials/Race/Metal",
         {0.0f, 0.0f, 0.0f});
    Part(rotor->transform(), "Blade2", MeshBuilder::box({0.3f, 0.05f, 4.0f}), "Materials/Race/Metal",
         {0.0f, 0.0f, 0.0f});
    g->_plugSetTransform = Point(heli->transform(), "PlugSet", {0.0f, -1.3f, 0.0f});
    Point(t, "RateCubeRoot", {0.0f, 0.0f, 6.0f});
}

void BuildSuperGoal(engine::GameObject& root) {
    engine::Transform& t = root.transform();
    Part(t, "Base", MeshBuilder::box({4.0f, 0.6f, 4.0f}), "Materials/Race/Trophy", {0.0f, 0.3f, 0.0f});
    Part(t, "Cup", MeshBuilder::cone(1.4f, 2.4f, 20), "Materials/Race/Trophy", {0.0f, 2.2f, 0.0f},
         {180.0f, 0.0f, 0.0f});
    Part(t, "Star", MeshBuilder::sphere(0.5f, 12, 8), "Materials/Race/Spark", {0.0f, 3.8f, 0.0f});
    Point(t, "Light", {0.0f, 4.5f, 0.0f});
}

void BuildClearEffect(engine::GameObject& root) {
    root.addComponent<engine::ParticleSystem>();
    Part(root.transform(), "Burst", MeshBuilder::sphere(0.15f, 8, 6), "Materials/Race/Confetti",
         engine::kVec3Zero);
}

}  // namespace

void GoalTemplates::Register() {
    AddPrefab("GoalGimmicks/NormalGoal", BuildNormalGoal);
    AddPrefab("Prefabs/SuperGoal", BuildSuperGoal);
    AddPrefab("Effects/ClearEffect", BuildClearEffect);
}

}  // namespace game::content::race
