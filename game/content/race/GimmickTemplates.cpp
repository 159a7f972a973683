#include "game/content/race/GimmickTemplates.h"

#include <string>

#include "engine/gfx/MeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/race/RaceShapes.h"
#include "game/race/gimmick/AdsFlag.h"
#include "game/race/machine/BridgeOnlyGimmick.h"
#include "game/race/machine/CarSlopeGimmick.h"
#include "game/race/machine/DrillGimmick.h"
#include "game/race/machine/ElevatorGimmick.h"
#include "game/race/machine/MotorcycleGimmick.h"
#include "game/race/machine/MowingGimmick.h"
#include "game/race/machine/ShipGimmick.h"
#include "game/race/state/InGameTagName.h"

namespace game::content::race {

namespace {

using engine::MeshBuilder;
using engine::Vec3;

constexpr float W = GimmickTemplates::LaneWidth;

// The lane contract every gimmick template keeps.
void BuildLane(BaseGimmick& g, float depth, float height) {
    g.Depth = depth;
    g.Height = height;
    engine::Transform& t = g.transform();
    Trigger(t, "Start", InGameTagName::Start, {0.0f, 1.0f, 0.2f}, {W, 2.0f, 1.6f});
    g.StartTransform = Point(t, "StartPoint", {0.0f, 0.0f, 0.5f});
    auto end = engine::GameObject::create("End", t.ref());
    end->transform().setLocalPosition({0.0f, height, depth - 0.5f});
    Trigger(end->transform(), "", InGameTagName::End, {0.0f, 1.0f, 0.0f}, {W, 2.0f, 1.0f});
    g.EndTransform = end->transform().ref();
    auto wall = Solid(t, "EndWall", {0.0f, 1.0f, 0.0f}, {W, 2.0f, 0.3f});
    wall->transform().setLocalPosition({0.0f, height, depth - 1.4f});
    g.EndWall = wall->gameObject().ref();
    g.EndWall->setActive(false);
    g.PlugSetTransform = Point(t, "PlugSet", {0.0f, 2.4f, 1.8f});
    auto strip = Part(t, "LaneStrip", MeshBuilder::box({W, 0.1f, depth}), "Materials/Character/Player",
                      {0.0f, -0.04f, depth / 2.0f});
    g._renderers.push_back(strip);
}

void Walls(engine::Transform& t, float from, float to, float step, const char* material) {
    int i = 0;
    for (float z = from; z <= to; z += step)
        Part(t, "ObstacleWall" + std::to_string(++i), MeshBuilder::box({W - 0.4f, 1.6f, 0.4f}), material,
             {0.0f, 0.8f, z});
}

void BuildDrill(engine::GameObject& root) {
    auto g = root.addComponent<DrillGimmick>();
    BuildLane(*g, 16.0f, 0.0f);
    engine::Transform& t = root.transform();
    auto machine = engine::GameObject::create("DrillMachinery", t.ref());
    machine->transform().setLocalPosition({0.0f, 0.0f, 2.0f});
    Part(machine->transform(), "Body", MeshBuilder::box({2.4f, 1.6f, 2.2f}), "Materials/Race/Drill",
         {0.0f, 0.8f, 0.0f});
    Part(machine->transform(), "Bit", MeshBuilder::cone(0.9f, 1.8f, 16), "Materials/Race/Metal",
         {0.0f, 0.9f, 2.0f}, {90.0f, 0.0f, 0.0f});
    Walls(t, 5.0f, 15.0f, 2.5f, "Materials/Race/Wall");
}

void BuildMowing(engine::GameObject& root) {
    auto g = root.addComponent<MowingGimmick>();
    BuildLane(*g, 16.0f, 0.0f);
    engine::Transform& t = root.transform();
    auto machine = engine::GameObject::create("MowingMachinery", t.ref());
    machine->transform().setLocalPosition({0.0f, 0.0f, 2.0f});
    Part(machine->transform(), "Body", MeshBuilder::box({2.6f, 1.0f, 1.8f}), "Materials/Race/Mowing",
         {0.0f, 0.6f, 0.0f});
    for (int i = 0; i < 3; ++i)
        Part(machine->transform(), "Saw" + std::to_string(i + 1), MeshBuilder::cylinder(0.45f, 0.08f, 16),
             "Materials/Race/Metal", {-0.9f + 0.9f * i, 0.35f, 1.2f});
    // Tall grass in the machine's way.
    for (int i = 0; i < 6; ++i)
        Part(t, "Grass" + std::to_string(i + 1), MeshBuilder::cone(0.5f, 1.4f, 6), "Materials/Race/Mowing",
             {(i % 2 ? 0.8f : -0.8f), 0.7f, 5.0f + 1.8f * i});
}

void BuildMotorcycle(engine::GameObject& root) {
    auto g = root.addComponent<MotorcycleGimmick>();
    BuildLane(*g, 20.0f, 0.0f);
    engine::Transform& t = root.transform();
    auto machine = engine::GameObject::create("MotorcycleMachinery", t.ref());
    machine->transform().setLocalPosition({0.0f, 0.0f, 2.0f});
    auto bike = engine::GameObject::create("Motorcycle", machine->transform().ref());
    Part(bike->transform(), "Frame", MeshBuilder::box({0.5f, 0.6f, 2.0f}), "Materials/Motorcycle/Motorcycle0",
         {0.0f, 0.9f, 0.0f});
    Part(bike->transform(), "WheelF", MeshBuilder::cylinder(0.45f, 0.25f, 16), "Materials/Race/Rubber",
         {0.0f, 0.45f, 0.9f}, {0.0f, 0.0f, 90.0f});
    Part(bike->transform(), "WheelB", MeshBuilder::cylinder(0.45f, 0.25f, 16), "Materials/Race/Rubber",
         {0.0f, 0.45f, -0.9f}, {0.0f, 0.0f, 90.0f});
    Part(bike->transform(), "Bars", MeshBuilder::box({1.0f, 0.1f, 0.1f}), "Materials/Race/Motorcycle",
         {0.0f, 1.4f, 0.8f});
}

void BuildElevator(engine::GameObject& root) {
    auto g = root.addComponent<ElevatorGimmick>();
    g->ConsumeDepath = 8.0f;
    BuildLane(*g, 6.0f, 3.0f);
    engine::Transform& t = root.transform();
    auto platform = engine::GameObject::create("Elevator", t.ref());
    Part(platform->transform(), "Platform", MeshBuilder::box({W, 0.3f, 4.0f}), "Materials/Race/Elevator",
         {0.0f, 0.15f, 3.0f});
    Point(t, "ElevatorEnd", {0.0f, 3.0f, 3.0f});
    Part(t, "RailL", MeshBuilder::box({0.25f, 4.5f, 0.25f}), "Materials/Race/Metal",
         {-W / 2.0f, 2.25f, 3.0f});
    Part(t, "RailR", MeshBuilder::box({0.25f, 4.5f, 0.25f}), "Materials/Race/Metal", {W / 2.0f, 2.25f, 3.0f});
    Part(t, "Top", MeshBuilder::box({W, 0.3f, 1.5f}), "Materials/Race/Elevator", {0.0f, 3.0f - 0.15f, 5.25f});
}

void BuildShip(engine::GameObject& root) {
    auto g = root.addComponent<ShipGimmick>();
    BuildLane(*g, 20.0f, 0.0f);
    engine::Transform& t = root.transform();
    Part(t, "Water", MeshBuilder::box({W, 0.2f, 18.0f}), "Materials/Race/Water", {0.0f, -0.3f, 10.0f});
    auto ship = engine::GameObject::create("Ship", t.ref());
    ship->transform().setLocalPosition({0.0f, 0.0f, 2.5f});
    auto bob = engine::GameObject::create("ShipY", ship->transform().ref());
    Part(bob->transform(), "Hull", MeshBuilder::wedge({2.4f, 0.8f, 3.2f}), "Materials/Ship/Ship0",
         {0.0f, 0.1f, 0.0f}, {0.0f, 180.0f, 0.0f});
    Part(bob->transform(), "Deck", MeshBuilder::box({2.2f, 0.15f, 3.0f}), "Materials/Race/Ship",
         {0.0f, 0.55f, 0.0f});
    Part(bob->transform(), "Mast", MeshBuilder::cylinder(0.08f, 2.2f, 8), "Materials/Race/Wood",
         {0.0f, 1.6f, 0.2f});
    Part(bob->transform(), "Sail", MeshBuilder::quad({1.4f, 1.6f}), "Materials/Race/Ship",
         {0.0f, 1.8f, 0.25f});
}

void BuildBridge(engine::GameObject& root) {
    auto g = root.addComponent<BridgeOnlyGimmick>();
    BuildLane(*g, 12.0f, 0.0f);
    engine::Transform& t = root.transform();
    for (int i = 0; i < 12; ++i)
        Part(t, "Plank" + std::to_string(i + 1), MeshBuilder::box({W - 0.4f, 0.15f, 0.8f}),
             "Materials/Race/Wood", {0.0f, 0.05f, 0.5f + static_cast<float>(i)});
    Part(t, "RopeL", MeshBuilder::box({0.08f, 0.08f, 12.0f}), "Materials/Race/Wood",
         {-W / 2.0f + 0.2f, 1.0f, 6.0f});
    Part(t, "RopeR", MeshBuilder::box({0.08f, 0.08f, 12.0f}), "Materials/Race/Wood",
         {W / 2.0f - 0.2f, 1.0f, 6.0f});
}

void BuildCarSlope(engine::GameObject& root, GimmickSizeType size, float depth, float height) {
    auto g = root.addComponent<CarSlopeGimmick>();
    g->GimmickSize = size;
    BuildLane(*g, depth, height);
    engine::Transform& t = root.transform();
    Part(t, "Slope", MeshBuilder::wedge({W, height, depth - 4.0f}), "Materials/Road/S/Road0",
         {0.0f, height / 2.0f, 2.0f + (depth - 4.0f) / 2.0f});
    auto car = engine::GameObject::create("Car", t.ref());
    car->transform().setLocalPosition({0.0f, 0.0f, 1.5f});
    Part(car->transform(), "Body", MeshBuilder::box({1.8f, 0.7f, 2.6f}), "Materials/Car/Car0",
         {0.0f, 0.65f, 0.0f});
    Part(car->transform(), "Cabin", MeshBuilder::box({1.5f, 0.6f, 1.4f}), "Materials/Race/CarSlope",
         {0.0f, 1.3f, -0.2f});
    for (int i = 0; i < 4; ++i)
        Part(car->transform(), "Wheel" + std::to_string(i + 1), MeshBuilder::cylinder(0.35f, 0.3f, 12),
             "Materials/Race/Rubber", {(i % 2 ? 0.95f : -0.95f), 0.35f, (i < 2 ? 0.9f : -0.9f)},
             {0.0f, 0.0f, 90.0f});
    Point(t, "Stumble", {0.0f, 0.0f, -2.0f});
    Point(t, "Jump", {0.0f, height, depth - 0.5f});
}

void BuildAdsFlag(engine::GameObject& root) {
    auto flag = root.addComponent<AdsFlag>();
    engine::Transform& t = root.transform();
    Part(t, "Pole", MeshBuilder::cylinder(0.06f, 3.0f, 8), "Materials/Race/Pole", {1.6f, 1.5f, 0.0f});
    flag->_renderers.push_back(
        Part(t, "Cloth", MeshBuilder::box({1.2f, 0.8f, 0.05f}), "Materials/Race/Flag", {1.0f, 2.6f, 0.0f}));
    Part(t, "Badge", MeshBuilder::disc(0.25f, 16), "Materials/Race/Coin", {1.0f, 2.6f, -0.04f},
         {-90.0f, 0.0f, 0.0f});
}

void BuildArrow(engine::GameObject& root) {
    engine::Transform& t = root.transform();
    Part(t, "Head", MeshBuilder::cone(0.6f, 0.9f, 12), "Materials/Race/Arrow", {0.0f, 1.6f, 0.0f},
         {-90.0f, 0.0f, 0.0f});
    Part(t, "Shaft", MeshBuilder::box({0.35f, 0.35f, 1.2f}), "Materials/Race/Arrow", {0.0f, 1.6f, -0.9f});
}

}  // namespace

void GimmickTemplates::Register() {
    AddPrefab("Gimmicks/Drill", BuildDrill);
    AddPrefab("Gimmicks/Mowing", BuildMowing);
    AddPrefab("Gimmicks/Motorcycle", BuildMotorcycle);
    AddPrefab("Gimmicks/Elevator", BuildElevator);
    AddPrefab("Gimmicks/Ship", BuildShip);
    AddPrefab("Gimmicks/BridgeOnly", BuildBridge);
    AddPrefab("Gimmicks/CarSlopeS",
              [](engine::GameObject& r) { BuildCarSlope(r, GimmickSizeType::S, 10.0f, 1.5f); });
    AddPrefab("Gimmicks/CarSlopeM",
              [](engine::GameObject& r) { BuildCarSlope(r, GimmickSizeType::M, 13.0f, 2.5f); });
    AddPrefab("Gimmicks/CarSlopeL",
              [](engine::GameObject& r) { BuildCarSlope(r, GimmickSizeType::L, 16.0f, 3.5f); });
    AddPrefab("Prefabs/AdsFlag", BuildAdsFlag);
    AddPrefab("Prefabs/ArrowTutorial", BuildArrow);
}

}  // namespace game::content::race
