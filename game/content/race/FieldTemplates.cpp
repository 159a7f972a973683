#include "game/content/race/FieldTemplates.h"

#include <string>

#include "engine/gfx/MeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/race/RaceShapes.h"
#include "game/race/goal/Goal.h"
#include "game/race/item/gate/GateItem.h"
#include "game/race/item/needle/NeedleTrapItem.h"
#include "game/race/item/shortcut/ShortCutGimmick.h"
#include "game/race/item/shortcut/ShortCutItem.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/ItemSpawnPoint.h"
#include "game/race/state/InGameTagName.h"

namespace game::content::race {

namespace {

using engine::MeshBuilder;
using engine::Vec3;

void BuildFloor(Field& field, float w, float d, const char* material) {
    engine::Transform& t = field.transform();
    auto floor = Part(t, "Floor", MeshBuilder::box({w, 0.5f, d}), material, {0.0f, -0.25f, d / 2.0f});
    Floor(floor->gameObject(), Vec3(0.0f), Vec3(w, 0.5f, d));
    field._fieldModel = floor->transform().ref();
    Part(t, "EdgeL", MeshBuilder::box({0.3f, 0.3f, d}), "Materials/Race/FloorEdge",
         {-w / 2.0f, 0.15f, d / 2.0f});
    Part(t, "EdgeR", MeshBuilder::box({0.3f, 0.3f, d}), "Materials/Race/FloorEdge",
         {w / 2.0f, 0.15f, d / 2.0f});
}

void BuildGate(engine::Transform& root, const char* name, GateItemType type, const char* panel, Vec3 at) {
    auto go = engine::GameObject::create(name, root.ref());
    go->transform().setLocalPosition(at);
    auto gate = go->addComponent<GateItem>();
    gate->_gateType = type;
    Trigger(go->transform(), "", InGameTagName::Item, {0.0f, 1.25f, 0.0f}, {3.0f, 2.5f, 0.4f});
    Part(go->transform(), "PostL", MeshBuilder::box({0.2f, 2.6f, 0.2f}), "Materials/Race/GateFrame",
         {-1.5f, 1.3f, 0.0f});
    Part(go->transform(), "PostR", MeshBuilder::box({0.2f, 2.6f, 0.2f}), "Materials/Race/GateFrame",
         {1.5f, 1.3f, 0.0f});
    Part(go->transform(), "Top", MeshBuilder::box({3.2f, 0.2f, 0.2f}), "Materials/Race/GateFrame",
         {0.0f, 2.6f, 0.0f});
    Part(go->transform(), "Panel", MeshBuilder::box({2.8f, 2.4f, 0.05f}), panel, {0.0f, 1.3f, 0.0f});
}

engine::Ref<ShortCutGimmick> BuildPortal(engine::Transform& parent, const char* name, Vec3 at, bool entry) {
    auto go = engine::GameObject::create(name, parent.ref());
    go->transform().setLocalPosition(at);
    auto portal = go->addComponent<ShortCutGimmick>();
    engine::Transform& t = go->transform();
    Part(t, "Ring", MeshBuilder::ring(0.9f, 1.3f, 24), "Materials/Race/PortalFrame", {0.0f, 1.4f, 0.0f},
         {90.0f, 0, 0});
    Part(t, "Gate", MeshBuilder::disc(0.9f, 24), "Materials/Race/Portal", {0.0f, 1.4f, 0.0f}, {90.0f, 0, 0});
    const float face = entry ? -1.0f : 1.0f;
    portal->_doorwayPoint = Point(t, "Doorway", {0.0f, 0.0f, 1.8f * face});
    portal->_portalPoint = Point(t, "Portal", {0.0f, 0.0f, 0.0f});
    portal->_cameraPoint =
        Point(t, "Camera", {3.0f, 3.0f, 5.0f * face}, {20.0f, entry ? 200.0f : 20.0f, 0.0f});
    if (entry) {
        auto button = engine::GameObject::create("ShortCutButton", t.ref());
        button->transform().setLocalPosition({0.0f, 0.0f, -3.5f});
        button->addComponent<ShortCutItem>();
        Trigger(button->transform(), "", InGameTagName::Item, {0.0f, 0.5f, 0.0f}, {1.6f, 1.0f, 1.6f});
        Part(button->transform(), "Button", MeshBuilder::cylinder(0.7f, 0.15f, 20),
             "Materials/Race/PortalFrame", {0.0f, 0.08f, 0.0f});
        Part(button->transform(), "Pop", MeshBuilder::cone(0.3f, 0.5f, 12), "Materials/Race/Portal",
             {0.0f, 0.9f, 0.0f}, {180.0f, 0, 0});
    }
    return portal;
}

void BuildField(engine::GameObject& root, float d) {
    const float w = FieldTemplates::Width;
    auto field = root.addComponent<Field>();
    field->Width = w;
    field->Depth = d;
    BuildFloor(*field, w, d, "Materials/Race/Floor");
    engine::Transform& t = root.transform();

    auto gates = engine::GameObject::create("GateRoot", t.ref());
    field->_gateItemRoot = gates->transform().ref();
    BuildGate(gates->transform(), "GatePlus", GateItemType::Plus, "Materials/Race/GatePlus",
              {-4.5f, 0.0f, d * 0.45f});
    BuildGate(gates->transform(), "GateMinus", GateItemType::Minus, "Materials/Race/GateMinus",
              {4.5f, 0.0f, d * 0.45f});
    BuildGate(gates->transform(), "GateMultiplied", GateItemType::Multiplied, "Materials/Race/GateMult",
              {-4.5f, 0.0f, d * 0.7f});
    BuildGate(gates->transform(), "GateDivided", GateItemType::Divided, "Materials/Race/GateDivided",
              {4.5f, 0.0f, d * 0.7f});

    auto spawns = engine::GameObject::create("SpeedUpSpawnRoot", t.ref());
    field->_speedUpSpawnPointRoot = spawns->transform().ref();
    const Vec3 points[] = {{-3.0f, 0.0f, d * 0.3f}, {0.0f, 0.0f, d * 0.55f}, {3.0f, 0.0f, d * 0.35f}};
    for (int i = 0; i < 3; ++i) {
        auto p = engine::GameObject::create("SpawnPoint" + std::to_string(i + 1), spawns->transform().ref());
        p->transform().setLocalPosition(points[i]);
        p->addComponent<ItemSpawnPoint>();
    }

    auto traps = engine::GameObject::create("NeedleTrapRoot", t.ref());
    field->_needleTrapRoot = traps->transform().ref();
    auto trap = engine::GameObject::create("NeedleTrap", traps->transform().ref());
    trap->transform().setLocalPosition({0.0f, 0.0f, d * 0.6f});
    trap->addComponent<NeedleTrapItem>();
    Trigger(trap->transform(), "", InGameTagName::Item, {0.0f, 0.5f, 0.0f}, {6.0f, 1.0f, 2.0f});
    Part(trap->transform(), "Base", MeshBuilder::box({6.0f, 0.1f, 2.0f}), "Materials/Race/TrapBase",
         {0.0f, 0.05f, 0.0f});
    for (int i = 0; i < 6; ++i)
        Part(trap->transform(), "Needle" + std::to_string(i + 1), MeshBuilder::cone(0.2f, 0.6f, 8),
             "Materials/Race/Needle", {-2.5f + static_cast<float>(i), 0.4f, (i % 2) ? 0.4f : -0.4f});
    traps->setActive(false);

    field->EntryShortCutGimmickL = BuildPortal(t, "ShortCutEntryL", {-8.0f, 0.0f, d - 4.0f}, true);
    field->EntryShortCutGimmickR = BuildPortal(t, "ShortCutEntryR", {8.0f, 0.0f, d - 4.0f}, true);
    field->ExitShortCutGimmickL = BuildPortal(t, "ShortCutExitL", {-8.0f, 0.0f, 3.0f}, false);
    field->ExitShortCutGimmickR = BuildPortal(t, "ShortCutExitR", {8.0f, 0.0f, 3.0f}, false);
}

void BuildGoalField(engine::GameObject& root) {
    const float w = FieldTemplates::Width;
    const float d = FieldTemplates::GoalDepth;
    auto goal = root.addComponent<Goal>();
    goal->Width = w;
    goal->Depth = d;
    BuildFloor(*goal, w, d, "Materials/Race/Goal");
    engine::Transform& t = root.transform();
    for (int i = 0; i < 10; ++i)
        Part(t, "Check" + std::to_string(i + 1), MeshBuilder::box({w / 10.0f, 0.02f, 1.0f}),
             i % 2 ? "Materials/Race/GoalDark" : "Materials/Race/Goal",
             {-w / 2.0f + w / 20.0f + w / 10.0f * i, 0.01f, 1.0f});
    Part(t, "ArchL", MeshBuilder::box({0.5f, 5.0f, 0.5f}), "Materials/Race/Trophy",
         {-w / 2.0f + 0.5f, 2.5f, 1.0f});
    Part(t, "ArchR", MeshBuilder::box({0.5f, 5.0f, 0.5f}), "Materials/Race/Trophy",
         {w / 2.0f - 0.5f, 2.5f, 1.0f});
    Part(t, "ArchTop", MeshBuilder::box({w - 0.5f, 0.8f, 0.5f}), "Materials/Race/Trophy", {0.0f, 5.0f, 1.0f});
}

}  // namespace

void FieldTemplates::Register() {
    AddPrefab("Fields/FieldSmall", [](engine::GameObject& r) { BuildField(r, SmallDepth); });
    AddPrefab("Fields/FieldMedium", [](engine::GameObject& r) { BuildField(r, MediumDepth); });
    AddPrefab("Fields/FieldLarge", [](engine::GameObject& r) { BuildField(r, LargeDepth); });
    AddPrefab("Fields/Goal", BuildGoalField);
}

}  // namespace game::content::race
