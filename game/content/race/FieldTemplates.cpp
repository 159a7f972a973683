/*
 * Assembles the race fields: a floor with edges, then the item roots and portals, with the
 * references stored in the Field component. The three sizes share one builder and differ just in
 * depth; gates and spawn points are placed at fractions of it, while the trap and the portals keep
 * fixed distances from the near or far end. The goal has its own builder but uses the same floor.
 * Local z 0 is the near edge, x 0 the middle and y 0 the walking surface, and the item positions
 * rely on that.
 */
#include "game/content/race/FieldTemplates.h"

#include <string>

#include "engine/gfx/MeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/race/CourseItemTemplates.h"
#include "game/content/race/RaceShapes.h"
#include "game/race/goal/Goal.h"
#include "game/race/item/shortcut/ShortCutGimmick.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/ItemSpawnPoint.h"
#include "game/race/state/InGameTagName.h"

namespace game::content::race {

namespace {

using engine::MeshBuilder;
using engine::Vec3;

// Also serves the goal, which is passed in as a Field. The box is 0.5 thick and centred at -0.25,
// which puts its top at y 0, and it is shifted by d / 2 so that it runs from z 0 to d.
void BuildFloor(Field& field, float w, float d, const char* material) {
    engine::Transform& t = field.transform();
    auto floor = Part(t, "Floor", MeshBuilder::box({w, 0.5f, d}), material, {0.0f, -0.25f, d / 2.0f});
    // The collider gets the same size as the visible box; if one changes without the other,
    // runners stand above or below what is drawn.
    Floor(floor->gameObject(), Vec3(0.0f), Vec3(w, 0.5f, d));
    field._fieldModel = floor->transform().ref();
    Part(t, "EdgeL", MeshBuilder::box({0.3f, 0.3f, d}), "Materials/Race/FloorEdge",
         {-w / 2.0f, 0.15f, d / 2.0f});
    Part(t, "EdgeR", MeshBuilder::box({0.3f, 0.3f, d}), "Materials/Race/FloorEdge",
         {w / 2.0f, 0.15f, d / 2.0f});
}

// The depth must be one for which the fixed and the proportional positions stay apart. At 24 the
// gate rows are at z 10.8 and 16.8, the trap covers 1 to 3 and the entry portals stand at 20.
void BuildField(engine::GameObject& root, float d) {
    const float w = FieldTemplates::Width;
    auto field = root.addComponent<Field>();
    field->Width = w;
    field->Depth = d;
    BuildFloor(*field, w, d, "Materials/Race/Floor");
    engine::Transform& t = root.transform();

    auto gates = engine::GameObject::create("GateRoot", t.ref());
    field->_gateItemRoot = gates->transform().ref();
    // A gate is 3 wide between its posts, so at x 4.5 or -4.5 it covers 3 to 6 on its side and
    // leaves the middle lanes free to run past.
    CourseItemTemplates::Gate(gates->transform(), "GatePlus", GateItemType::Plus, {-4.5f, 0.0f, d * 0.45f});
    CourseItemTemplates::Gate(gates->transform(), "GateMinus", GateItemType::Minus, {4.5f, 0.0f, d * 0.45f});
    CourseItemTemplates::Gate(gates->transform(), "GateMultiplied", GateItemType::Multiplied,
                              {-4.5f, 0.0f, d * 0.7f});
    CourseItemTemplates::Gate(gates->transform(), "GateDivided", GateItemType::Divided,
                              {4.5f, 0.0f, d * 0.7f});

    auto spawns = engine::GameObject::create("SpeedUpSpawnRoot", t.ref());
    field->_speedUpSpawnPointRoot = spawns->transform().ref();
    // For a depth of 24 the points lie at z 7.2, 13.2 and 8.4: the two outer ones before the first
    // gate row, the middle one between the rows. As all are fractions, this order holds at every
    // depth.
    const Vec3 points[] = {{-3.0f, 0.0f, d * 0.3f}, {0.0f, 0.0f, d * 0.55f}, {3.0f, 0.0f, d * 0.35f}};
    for (int i = 0; i < 3; ++i) {
        auto p = engine::GameObject::create("SpawnPoint" + std::to_string(i + 1), spawns->transform().ref());
        p->transform().setLocalPosition(points[i]);
        p->addComponent<ItemSpawnPoint>();
    }

    auto traps = engine::GameObject::create("NeedleTrapRoot", t.ref());
    field->_needleTrapRoot = traps->transform().ref();
    CourseItemTemplates::NeedleTrap(traps->transform(), {0.0f, 0.0f, CourseItemTemplates::TrapZ});
    // The root is switched off, not the trap itself, so a new field has no working trap until its
    // _needleTrapRoot is activated.
    traps->setActive(false);

    // Entries are measured from the far end and exits from the near one. At x 8 a 3 wide pedestal
    // covers 6.5 to 9.5, outside the gates and inside the floor's edge at 10.
    field->EntryShortCutGimmickL =
        CourseItemTemplates::Portal(t, "ShortCutEntryL", {-8.0f, 0.0f, d - 4.0f}, true);
    field->EntryShortCutGimmickR =
        CourseItemTemplates::Portal(t, "ShortCutEntryR", {8.0f, 0.0f, d - 4.0f}, true);
    field->ExitShortCutGimmickL = CourseItemTemplates::Portal(t, "ShortCutExitL", {-8.0f, 0.0f, 3.0f}, false);
    field->ExitShortCutGimmickR = CourseItemTemplates::Portal(t, "ShortCutExitR", {8.0f, 0.0f, 3.0f}, false);
}

void BuildGoalField(engine::GameObject& root) {
    const float w = FieldTemplates::Width;
    const float d = FieldTemplates::GoalDepth;
    auto goal = root.addComponent<Goal>();
    goal->Width = w;
    goal->Depth = d;
    BuildFloor(*goal, w, d, "Materials/Race/Goal");
    engine::Transform& t = root.transform();
    // Ten tiles share the width: at 20 each is 2 wide, with centres at -10 + 1 + 2i, from -9 to 9.
    // At 0.02 high and centred at 0.01 they rest on the floor instead of lying in its plane.
    for (int i = 0; i < 10; ++i)
        Part(t, "Check" + std::to_string(i + 1), MeshBuilder::box({w / 10.0f, 0.02f, 1.0f}),
             i % 2 ? "Materials/Race/GoalDark" : "Materials/Race/Goal",
             {-w / 2.0f + w / 20.0f + w / 10.0f * i, 0.01f, 1.0f});
    Part(t, "ArchL", MeshBuilder::box({0.5f, 5.0f, 0.5f}), "Materials/Race/Trophy",
         {-w / 2.0f + 0.5f, 2.5f, 1.0f});
    Part(t, "ArchR", MeshBuilder::box({0.5f, 5.0f, 0.5f}), "Materials/Race/Trophy",
         {w / 2.0f - 0.5f, 2.5f, 1.0f});
    // The posts' outer faces are at 9.75 on either side, and w - 0.5 = 19.5 spans exactly that.
    // Its underside is at 4.6, so it overlaps the 5.0 high posts and leaves no gap.
    Part(t, "ArchTop", MeshBuilder::box({w - 0.5f, 0.8f, 0.5f}), "Materials/Race/Trophy", {0.0f, 5.0f, 1.0f});
}

}  // namespace

// The small wrappers bind the depth, since a prefab builder receives just the root object.
void FieldTemplates::Register() {
    AddPrefab("Fields/FieldSmall", [](engine::GameObject& r) { BuildField(r, SmallDepth); });
    AddPrefab("Fields/FieldMedium", [](engine::GameObject& r) { BuildField(r, MediumDepth); });
    AddPrefab("Fields/FieldLarge", [](engine::GameObject& r) { BuildField(r, LargeDepth); });
    AddPrefab("Fields/Goal", BuildGoalField);
}

}  // namespace game::content::race
