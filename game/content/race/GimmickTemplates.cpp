/*
 * Builds the lane machines of the race, plus the ads flag and the tutorial arrow, as prefabs.
 * Every machine builder adds its gimmick component, calls BuildLane for the entry, exit and lane
 * strip, then adds its own parts and stores their transforms in the component, which drives them
 * at run time. Moving parts sit under a holder that stays still, with the end of their travel as a
 * sibling, so the target does not move along. Local z 0 is the lane's entry and depth its far end,
 * so positions along z have to agree with the depth given to BuildLane.
 */
#include "game/content/race/GimmickTemplates.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/Mesh.h"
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
#include "game/race/machine/ObstacleWall.h"
#include "game/race/machine/PathCreator.h"
#include "game/race/machine/ShipGimmick.h"
#include "game/race/state/InGameTagName.h"

namespace game::content::race {

namespace {

using engine::MeshBuilder;
using engine::Vec3;

// Short name for the width that the parts across a lane are derived from.
constexpr float W = GimmickTemplates::LaneWidth;

// The lane contract every gimmick template keeps. The socket is the machine's own; a machine
// puts it on its moving part.
void BuildLane(BaseGimmick& g, float depth, float height) {
    // Depth and height are those of the exit: the end point, end trigger and end wall are raised
    // by height, while the entry stays at the floor. For a depth of 16, the end point is at 15.5,
    // its trigger covers 15 to 16 and the wall stands at 14.6.
    g.Depth = depth;
    g.Height = height;
    engine::Transform& t = g.transform();
    // Reaches from z -0.6 to 1.0, so a runner touches it before stepping onto the lane, and the
    // start point at 0.5 lies inside it.
    Trigger(t, "Start", InGameTagName::Start, {0.0f, 1.1f, 0.2f}, {W, 1.8f, 1.6f});
    g.StartTransform = Point(t, "StartPoint", {0.0f, 0.0f, 0.5f});
    // The end has an object of its own because EndTransform is used as a position as well; the
    // trigger sits on it and its offset of 1.1 is counted from the raised level.
    auto end = engine::GameObject::create("End", t.ref());
    end->transform().setLocalPosition({0.0f, height, depth - 0.5f});
    Trigger(end->transform(), "", InGameTagName::End, {0.0f, 1.1f, 0.0f}, {W, 1.8f, 1.0f});
    g.EndTransform = end->transform().ref();
    // The collider's centre is 1.0 above the object's origin, so placing the object at the exit's
    // height stands the wall on that level.
    auto wall = Solid(t, "EndWall", {0.0f, 1.0f, 0.0f}, {W, 2.0f, 0.3f});
    wall->transform().setLocalPosition({0.0f, height, depth - 1.4f});
    g.EndWall = wall->gameObject().ref();
    // The wall is closed off in the template: inactive, it blocks nobody until the gimmick
    // activates it. It stands before the end trigger, so while active it holds a runner short of
    // the end.
    g.EndWall->setActive(false);
    // The strip's top is at -0.04 + 0.05 = 0.01, just above the lane's zero level, so it shows
    // over a floor at that height.
    auto strip = Part(t, "LaneStrip", MeshBuilder::box({W, 0.1f, depth}), "Materials/Character/Player",
                      {0.0f, -0.04f, depth / 2.0f});
    // Listing the strip in _renderers makes it part of what the gimmick can recolour; the other
    // parts are not added here.
    g._renderers.push_back(strip);
}

// Where the runner's docking head plugs in: the runner then hangs behind the machine.
engine::Ref<engine::Transform> Socket(engine::Transform& machine, float behind) {
    // Pass the distance as a positive number; it is negated here. Being a child of the moving
    // part, the point travels with it. Machines that need another height or parent make their own
    // "PlugSet" point instead.
    return Point(machine, "PlugSet", {0.0f, 2.5f, -behind});
}

// A box with a middle and two side strips, one sub-mesh each: slot 0 the road, 1 and 2 its sides.
std::shared_ptr<engine::Mesh> RoadMesh(float width, float length) {
    // The middle loses a side's width at both edges, so the total remains exactly width. Sides run
    // from -0.05 to 0.15 and the road's surface is at 0.05, which makes them kerbs 0.1 high.
    const float side = 0.3f;
    const engine::MeshPart parts[] = {
        {MeshBuilder::box({width - 2.0f * side, 0.1f, length}), engine::Mat4(1.0f), 0},
        {MeshBuilder::box({side, 0.2f, length}),
         glm::translate(engine::Mat4(1.0f), Vec3(-width / 2.0f + side / 2.0f, 0.05f, 0.0f)), 1},
        {MeshBuilder::box({side, 0.2f, length}),
         glm::translate(engine::Mat4(1.0f), Vec3(width / 2.0f - side / 2.0f, 0.05f, 0.0f)), 2},
    };
    // The last number of a part is its material slot, and callers set their materials in that
    // order. Swapping the numbers would paint the kerbs as road.
    return engine::Mesh::combine(parts);
}

// The road a road-building machine lays behind itself: from the entry, scaled along z.
engine::Ref<engine::Transform> Road(engine::Transform& t, float depth, const char* material) {
    // The surface starts at the root's own origin and runs forward from it, so scaling the root
    // along z lengthens the road from the entry instead of stretching it both ways. With a depth
    // of 16 it is 15.5 long, centred at 7.75, and ends at the lane's end.
    auto road = engine::GameObject::create("Road", t.ref());
    road->transform().setLocalPosition({0.0f, 0.0f, 0.5f});
    Part(road->transform(), "Surface", MeshBuilder::box({W - 0.6f, 0.12f, depth - 0.5f}), material,
         {0.0f, 0.02f, (depth - 0.5f) / 2.0f});
    return road->transform().ref();
}

// The drive: the moving part starts at local z 0 of a holder, with the end of its travel beside it.
struct Drive {
    // The part that moves; the machine's body, cutter and socket belong under it.
    engine::Ref<engine::Transform> machinery;
    // A sibling of the machinery, so it keeps its place while the machinery travels toward it.
    engine::Ref<engine::Transform> end;
};
// The start is given in lane coordinates but the travel is relative to it: 2 and 12 mean that the
// machine goes from z 2 to z 14. The name is used for the machine and, with "End" added, for the
// target.
Drive MakeDrive(engine::Transform& t, const char* name, float from, float travel) {
    auto holder = engine::GameObject::create("Drive", t.ref());
    holder->transform().setLocalPosition({0.0f, 0.0f, from});
    auto machine = engine::GameObject::create(name, holder->transform().ref());
    return {machine->transform().ref(),
            Point(holder->transform(), std::string(name) + "End", {0.0f, 0.0f, travel})};
}

// The moving part's trigger that breaks the walls; kinematic, lifted off the lane.
void Cutter(engine::Transform& machine, Vec3 size) {
    // The underside stays at 0.2 whatever the height: a size of 1.4 is centred at 0.9. The box is
    // moved forward by 0.4 so that it reaches past the machine's front. ObstacleWall's own tag
    // marks it, which is how walls can tell it from other colliders.
    Trigger(machine, "Cutter", ObstacleWall::MachineryTag, {0.0f, 0.2f + size.y / 2.0f, 0.4f}, size, true);
}

// The walls in a machine's way under one holder; the last one stands where the drive ends.
void Walls(WallBreakingGimmick& g, GimmickType type, float from, float last, int count, const char* material,
           const std::function<std::shared_ptr<engine::Mesh>()>& shape) {
    // Spaces count walls evenly from the first position to the last. With 5, 14.6 and 5 walls the
    // step is 2.4: 5, 7.4, 9.8, 12.2 and 14.6.
    engine::Transform& t = g.transform();
    auto holder = engine::GameObject::create("ObstacleWalls", t.ref());
    for (int i = 0; i < count; ++i) {
        const bool isLast = i == count - 1;
        // Handling the last wall apart keeps its position exact and also covers a count of one,
        // where the division by count - 1 would be by zero.
        const float z =
            isLast ? last : from + (last - from) * static_cast<float>(i) / static_cast<float>(count - 1);
        auto go = engine::GameObject::create(
            isLast ? "LastObstacleWall" : "ObstacleWall" + std::to_string(i + 1), holder->transform().ref());
        go->transform().setLocalPosition({0.0f, 0.0f, z});
        // The collider is one fixed box whatever shape the mesh has, so stone walls and hedges are
        // hit in the same way. It is solid, not a trigger.
        go->addComponent<engine::BoxCollider>(Vec3(0.0f, 1.0f, 0.0f), Vec3(W - 0.4f, 1.6f, 0.5f));
        auto wall = go->addComponent<ObstacleWall>();
        wall->_gimmickType = type;
        // The shape function is called anew for each wall, so it must return a usable mesh every
        // time.
        wall->_mesh = Part(go->transform(), "Mesh", shape(), material, {0.0f, 0.9f, 0.0f});
        // Three pieces of the wall's own material, at x -0.9, 0 and 0.9 with differing turns so
        // they do not look alike. Their common parent lets the wall handle them as one effect.
        auto rubble = engine::GameObject::create("Rubble", go->transform().ref());
        for (int k = 0; k < 3; ++k)
            Part(rubble->transform(), "Piece" + std::to_string(k + 1), MeshBuilder::box(Vec3(0.35f)),
                 material, {-0.9f + 0.9f * k, 0.2f, 0.3f * (k % 2)}, {20.0f * k, 35.0f * k, 0.0f});
        wall->_obj = Part(go->transform(), "Top", MeshBuilder::box({W - 0.6f, 0.2f, 0.6f}), material,
                          {0.0f, 1.8f, 0.0f})
                         ->gameObject()
                         .ref();
        wall->_effect = rubble->ref();
        // The last wall is kept apart from the list. Code that goes through _obstacleWalls does
        // not meet it and has to deal with LastObstacleWall separately.
        if (isLast)
            g.LastObstacleWall = wall;
        else
            g._obstacleWalls.push_back(wall);
    }
}

// Drill: an orange box with a steel cone bit, boring through stone walls.
void BuildDrill(engine::GameObject& root) {
    // The depth of 16 is passed to both the lane and the road, and the two must stay equal. The
    // walls end at 14.6, the same place as the lane's end wall.
    auto g = root.addComponent<DrillGimmick>();
    BuildLane(*g, 16.0f, 0.0f);
    engine::Transform& t = root.transform();
    g->_roadRoot = Road(t, 16.0f, "Materials/Race/Metal");
    // At the start the cutter's front is at 2 + 0.4 + 1.7 = 4.1, short of the first wall, whose
    // face is at 4.75. At the end of the drive it reaches 16.1, past the last wall at 14.6, so the
    // whole row is within reach.
    const Drive d = MakeDrive(t, "DrillMachinery", 2.0f, 12.0f);
    g->DrillMachineryTransform = d.machinery;
    g->DrillEndTransform = d.end;
    engine::Transform& m = *d.machinery;
    Part(m, "Body", MeshBuilder::box({2.4f, 1.6f, 2.2f}), "Materials/Race/Drill", {0.0f, 0.9f, 0.0f});
    // The bit has its own pivot at the middle of the body's front face, 1.1 forward. Turning the
    // pivot about z spins the cone on its axis without moving the body.
    auto bit = engine::GameObject::create("Drill", m.ref());
    bit->transform().setLocalPosition({0.0f, 0.9f, 1.1f});
    Part(bit->transform(), "Bit", MeshBuilder::cone(0.8f, 1.6f, 16), "Materials/Race/Metal",
         {0.0f, 0.0f, 0.8f}, {90.0f, 0.0f, 0.0f});
    g->DrillTransform = bit->transform().ref();
    Cutter(m, {2.6f, 1.4f, 3.4f});
    g->PlugSetTransform = Socket(m, 1.5f);
    Walls(*g, GimmickType::Drill, 5.0f, 14.6f, 5, "Materials/Race/Wall", [] {
        return MeshBuilder::box({W - 0.4f, 1.6f, 0.5f});
    });
}

// Mowing machine: a low green deck with three saw blades, cutting through hedges.
void BuildMowing(engine::GameObject& root) {
    // Uses the drill's layout with the same depth, drive and wall range, but six walls, which
    // brings the step down to 1.92.
    auto g = root.addComponent<MowingGimmick>();
    BuildLane(*g, 16.0f, 0.0f);
    engine::Transform& t = root.transform();
    g->_roadRoot = Road(t, 16.0f, "Materials/Race/Wood");
    const Drive d = MakeDrive(t, "MowingMachinery", 2.0f, 12.0f);
    g->MowingMachineryTransform = d.machinery;
    g->MowingEndTransform = d.end;
    engine::Transform& m = *d.machinery;
    Part(m, "Body", MeshBuilder::box({2.6f, 1.0f, 1.8f}), "Materials/Race/Mowing", {0.0f, 0.6f, 0.0f});
    auto saw = engine::GameObject::create("Saw", m.ref());
    saw->transform().setLocalPosition({0.0f, 0.4f, 1.2f});
    // A radius of 0.45 and a spacing of 0.9 make neighbouring blades just touch. All three hang
    // from one transform, which is the one handed to the gimmick.
    for (int i = 0; i < 3; ++i)
        Part(saw->transform(), "Blade" + std::to_string(i + 1), MeshBuilder::cylinder(0.45f, 0.08f, 16),
             "Materials/Race/Metal", {-0.9f + 0.9f * i, 0.0f, 0.0f});
    g->SawTransform = saw->transform().ref();
    Cutter(m, {2.8f, 1.0f, 2.8f});
    g->PlugSetTransform = Socket(m, 1.3f);
    // The cones stand for hedges in looks alone; the collider made by Walls remains its box.
    Walls(*g, GimmickType::Mowing, 5.0f, 14.6f, 6, "Materials/Race/Mowing",
          [] { return MeshBuilder::cone(0.9f, 1.8f, 6); });
}

// Motorcycle: a bike in the lane's colour with black wheels that rears up and smokes as it goes.
void BuildMotorcycle(engine::GameObject& root) {
    // Has neither cutter nor walls, so the drive runs free from z 2 to 18 of the 20 long lane.
    auto g = root.addComponent<MotorcycleGimmick>();
    BuildLane(*g, 20.0f, 0.0f);
    engine::Transform& t = root.transform();
    g->_roadRoot = Road(t, 20.0f, "Materials/Road/S/Road0");
    const Drive d = MakeDrive(t, "MotorcycleMachinery", 2.0f, 16.0f);
    g->MotorcycleMachineryTransform = d.machinery;
    g->MotorcycleEndTransform = d.end;
    engine::Transform& m = *d.machinery;
    auto bike = engine::GameObject::create("Motorcycle", m.ref());
    // The origin is the rear wheel's axle, at the wheel's radius above the road. Pitching this
    // transform therefore rears the bike up round the rear wheel, which stays on the ground. The
    // front wheel, 1.8 ahead, puts the machinery's origin midway between the two.
    bike->transform().setLocalPosition({0.0f, 0.45f, -0.9f});
    g->MotorcycleTransform = bike->transform().ref();
    // Slot 0 the frame, 1 the seat, 2 the fairing in the lane's colour.
    const engine::MeshPart body[] = {
        {MeshBuilder::box({0.5f, 0.5f, 2.0f}), glm::translate(engine::Mat4(1.0f), Vec3(0.0f, 0.45f, 0.9f)),
         0},
        {MeshBuilder::box({0.55f, 0.15f, 0.8f}), glm::translate(engine::Mat4(1.0f), Vec3(0.0f, 0.78f, 0.5f)),
         1},
        {MeshBuilder::wedge({0.7f, 0.6f, 0.8f}), glm::translate(engine::Mat4(1.0f), Vec3(0.0f, 0.8f, 1.5f)),
         2},
    };
    auto frame =
        Part(bike->transform(), "Body", engine::Mesh::combine(body), "Materials/Race/Metal", Vec3(0.0f));
    // Part supplies the material for slot 0, and the other two slots of the combined mesh have to
    // be set here. Slot 2 is the one that carries the lane's colour.
    frame->setSharedMaterial(1, Mat("Materials/Race/Rubber"));
    frame->setSharedMaterial(2, Mat("Materials/Motorcycle/Motorcycle0"));
    g->_motorcycleRenderer = frame;
    Part(bike->transform(), "WheelF", MeshBuilder::cylinder(0.45f, 0.25f, 16), "Materials/Race/Rubber",
         {0.0f, 0.0f, 1.8f}, {0.0f, 0.0f, 90.0f});
    Part(bike->transform(), "WheelB", MeshBuilder::cylinder(0.45f, 0.25f, 16), "Materials/Race/Rubber",
         {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f});
    Part(bike->transform(), "Bars", MeshBuilder::box({1.0f, 0.1f, 0.1f}), "Materials/Race/Metal",
         {0.0f, 1.0f, 1.7f});
    auto smoke = engine::GameObject::create("Smoke", bike->transform().ref());
    // The puffs grow from 0.2 to 0.36 in radius while they rise and trail behind the rear wheel,
    // at z -0.4, -0.75 and -1.1.
    for (int i = 0; i < 3; ++i)
        Part(smoke->transform(), "Puff" + std::to_string(i + 1), MeshBuilder::sphere(0.2f + 0.08f * i, 8, 6),
             "Materials/Race/Glass", {0.0f, 0.1f * i, -0.4f - 0.35f * i});
    g->_smokeEffectObj = smoke->ref();
    // The socket hangs from the machinery and not from the bike, so a runner plugged in there does
    // not swing with the rearing.
    g->PlugSetTransform = Socket(m, 1.4f);
}

// Elevator: a grey platform between two steel rails, rising to the next level.
void BuildElevator(engine::GameObject& root) {
    auto g = root.addComponent<ElevatorGimmick>();
    g->ConsumeDepath = 8.0f;
    BuildLane(*g, 6.0f, 3.0f);
    engine::Transform& t = root.transform();
    // The lift holder stays at z 2.6 and the platform moves inside it, with the end point beside
    // it as in MakeDrive, but upward.
    auto lift = engine::GameObject::create("Lift", t.ref());
    lift->transform().setLocalPosition({0.0f, 0.0f, 2.6f});
    auto platform = engine::GameObject::create("Elevator", lift->transform().ref());
    // Centred at -0.15 and 0.3 thick, the platform has its top at its own origin. It is flush with
    // the lane at the start and with the upper level at the end.
    Part(platform->transform(), "Platform", MeshBuilder::box({W, 0.3f, 3.6f}), "Materials/Race/Elevator",
         {0.0f, -0.15f, 0.0f});
    Part(platform->transform(), "Post", MeshBuilder::box({0.3f, 2.8f, 0.3f}), "Materials/Race/Metal",
         {0.0f, 1.4f, 0.6f});
    g->ElevatorTransform = platform->transform().ref();
    g->PlugSetTransform = Point(platform->transform(), "PlugSet", {0.0f, 2.5f, 0.0f});
    // The rise must equal the height of 3.0 given to BuildLane, or the platform stops above or
    // below the exit.
    g->ElevatorEndTransform = Point(lift->transform(), "ElevatorEnd", {0.0f, 3.0f, 0.0f});
    auto slow = engine::GameObject::create("SlowEffect", platform->transform().ref());
    // One spark for each corner: the remainder picks the side, the first two are at the front and
    // the other two at the back.
    for (int i = 0; i < 4; ++i)
        Part(slow->transform(), "Spark" + std::to_string(i + 1), MeshBuilder::sphere(0.12f, 6, 4),
             "Materials/Race/Spark", {(i % 2 ? 1.4f : -1.4f), -0.4f, (i < 2 ? 1.5f : -1.5f)});
    g->_slowEffect = slow->ref();
    Part(t, "RailL", MeshBuilder::box({0.25f, 4.5f, 0.25f}), "Materials/Race/Metal",
         {-W / 2.0f, 2.25f, 2.6f});
    Part(t, "RailR", MeshBuilder::box({0.25f, 4.5f, 0.25f}), "Materials/Race/Metal", {W / 2.0f, 2.25f, 2.6f});
    // The platform reaches from 2.6 - 1.8 = 0.8 to 4.4 along z, and this slab covers 4.4 to 6.0,
    // so the two meet without a gap once the platform is up. Its top is at 3.0, the exit's level.
    Part(t, "Top", MeshBuilder::box({W, 0.3f, 1.6f}), "Materials/Race/Elevator", {0.0f, 3.0f - 0.15f, 5.2f});
}

// Ship: a white-decked boat with a mast and sail, its hull in the lane's colour, across water.
void BuildShip(engine::GameObject& root) {
    auto g = root.addComponent<ShipGimmick>();
    BuildLane(*g, 20.0f, 0.0f);
    engine::Transform& t = root.transform();
    Part(t, "Water", MeshBuilder::box({W, 0.2f, 17.0f}), "Materials/Race/Water", {0.0f, -0.3f, 10.5f});
    // The course holder fixes the origin of the trip at z 2.6; the ship's end and last points are
    // given relative to it.
    auto course = engine::GameObject::create("Course", t.ref());
    course->transform().setLocalPosition({0.0f, 0.0f, 2.6f});
    auto ship = engine::GameObject::create("Ship", course->transform().ref());
    g->ShipTransform = ship->transform().ref();
    // Travel and bobbing are split over two transforms: the outer one moves along the course, the
    // inner one moves up and down, so neither motion overwrites the other.
    auto bob = engine::GameObject::create("ShipY", ship->transform().ref());
    g->ShipYTransform = bob->transform().ref();
    // Of the ship's parts just the hull is listed in _shipRenderers; the deck, mast and sail keep
    // their fixed materials.
    g->_shipRenderers.push_back(Part(bob->transform(), "Hull", MeshBuilder::wedge({2.4f, 0.8f, 3.2f}),
                                     "Materials/Ship/Ship0", {0.0f, 0.1f, 0.0f}, {0.0f, 180.0f, 0.0f}));
    Part(bob->transform(), "Deck", MeshBuilder::box({2.2f, 0.15f, 3.0f}), "Materials/Race/Ship",
         {0.0f, 0.55f, 0.0f});
    Part(bob->transform(), "Mast", MeshBuilder::cylinder(0.08f, 2.2f, 8), "Materials/Race/Wood",
         {0.0f, 1.6f, 0.9f});
    Part(bob->transform(), "Sail", MeshBuilder::quad({1.4f, 1.6f}), "Materials/Race/Ship",
         {0.0f, 1.8f, 0.95f});
    // Attached to the bobbing part, so a runner plugged in there rises and falls with the deck.
    // The wake below hangs from the outer transform and stays level.
    g->PlugSetTransform = Point(bob->transform(), "PlugSet", {0.0f, 2.9f, -0.6f});
    auto wake = engine::GameObject::create("SpeedEffect", ship->transform().ref());
    for (int i = 0; i < 2; ++i)
        Part(wake->transform(), "Wake" + std::to_string(i + 1), MeshBuilder::box({0.15f, 0.05f, 2.0f}),
             "Materials/Race/Glass", {(i ? 1.3f : -1.3f), 0.0f, -1.8f});
    g->_speedEffect = wake->ref();
    // In lane coordinates the end is at 2.6 + 14.5 = 17.1 and the last point at 17.8, moved 0.9
    // aside and turned by 25 degrees. Both lie before the end wall at 18.6.
    g->ShipEndTransform = Point(course->transform(), "ShipEnd", {0.0f, 0.0f, 14.5f});
    g->ShipLastTransform = Point(course->transform(), "ShipLast", {0.9f, 0.0f, 15.2f}, {0.0f, 25.0f, 0.0f});
}

// Bridge: wooden planks between two ropes.
void BuildBridge(engine::GameObject& root) {
    auto g = root.addComponent<BridgeOnlyGimmick>();
    BuildLane(*g, 12.0f, 0.0f);
    engine::Transform& t = root.transform();
    // Nothing travels here, so the socket is a fixed point of the lane above its start point.
    g->PlugSetTransform = Point(t, "PlugSet", {0.0f, 2.5f, 0.5f});
    // One plank per unit of the depth of 12, centred from 0.5 to 11.5. At 0.8 deep they leave gaps
    // of 0.2. The number of planks and the ropes' length have to follow if the depth changes.
    for (int i = 0; i < 12; ++i)
        Part(t, "Plank" + std::to_string(i + 1), MeshBuilder::box({W - 0.4f, 0.15f, 0.8f}),
             "Materials/Race/Wood", {0.0f, 0.05f, 0.5f + static_cast<float>(i)});
    Part(t, "RopeL", MeshBuilder::box({0.08f, 0.08f, 12.0f}), "Materials/Race/Wood",
         {-W / 2.0f + 0.2f, 1.0f, 6.0f});
    Part(t, "RopeR", MeshBuilder::box({0.08f, 0.08f, 12.0f}), "Materials/Race/Wood",
         {W / 2.0f - 0.2f, 1.0f, 6.0f});
}

// The points are taken by value and moved on into the path. Its object stays at the lane's origin,
// and the callers write their points in lane coordinates.
engine::Ref<PathCreator> MakePath(engine::Transform& t, const char* name, std::vector<Vec3> points) {
    auto go = engine::GameObject::create(name, t.ref());
    auto path = go->addComponent<PathCreator>();
    path->SetPoints(std::move(points));
    return path;
}

// Car slope: a purple-cabined car in the lane's colour on a ramp of lane-coloured road, over the
// edge at the top.
void BuildCarSlope(engine::GameObject& root, GimmickSizeType size, float depth, float height) {
    // The one builder for all three sizes; depth and height set the whole shape. The depth must
    // exceed 4.8, the foot's 1.8 plus the 3.0 at the top, or no run is left for the slope.
    auto g = root.addComponent<CarSlopeGimmick>();
    g->GimmickSize = size;
    BuildLane(*g, depth, height);
    engine::Transform& t = root.transform();
    const float foot = 1.8f;
    const float top = depth - 3.0f;
    const float run = top - foot;
    // The sloping road is longer than the ground below it. For the small size the run is 7 - 1.8 =
    // 5.2, and with a height of 1.5 the slope is about 5.41 long at about 16 degrees.
    const float slope = std::sqrt(run * run + height * height);
    g->_roadBeforRenderer =
        Part(t, "RoadBefore", RoadMesh(W, foot), "Materials/Road/S/Road0", {0.0f, 0.0f, foot / 2.0f});
    // Placed at the midpoint of the slope, since the road mesh is centred on its origin. The
    // negative pitch lifts the far end; its ends then meet the flat pieces at the foot and the
    // top.
    g->_roadMiniRenderer =
        Part(t, "RoadSlope", RoadMesh(W, slope), "Materials/Road/Mini/Road0",
             {0.0f, height / 2.0f, foot + run / 2.0f}, {-glm::degrees(std::atan2(height, run)), 0.0f, 0.0f});
    g->_roadAftorRenderer = Part(t, "RoadAfter", RoadMesh(W, depth - top), "Materials/Road/S/Road0",
                                 {0.0f, height, top + (depth - top) / 2.0f});
    // Slot 0 is read back, so the slope keeps its own road material and the flat pieces theirs;
    // slots 1 and 2 get the kerb material. The list holds references, so the gimmick's renderers
    // themselves are changed.
    for (const auto& r : {g->_roadBeforRenderer, g->_roadMiniRenderer, g->_roadAftorRenderer})
        r->setSharedMaterials(
            {r->sharedMaterial(0), Mat("Materials/RoadSide/RoadSide0"), Mat("Materials/RoadSide/RoadSide0")});
    // Lowered by 0.06 so that the ramp's face stays below the road surface lying on it.
    Part(t, "Ramp", MeshBuilder::wedge({W, height, run}), "Materials/Race/CarSlope",
         {0.0f, height / 2.0f - 0.06f, foot + run / 2.0f});

    auto car = engine::GameObject::create("Car", t.ref());
    // The car's origin is on the road where the slope begins, and wheels of radius 0.35 at height
    // 0.35 just touch it. The first path starts at this same point.
    car->transform().setLocalPosition({0.0f, 0.0f, foot});
    g->CarTransform = car->transform().ref();
    g->_carRenderers.push_back(Part(car->transform(), "Body", MeshBuilder::box({1.8f, 0.7f, 2.6f}),
                                    "Materials/Car/Car0", {0.0f, 0.65f, 0.0f}));
    Part(car->transform(), "Cabin", MeshBuilder::box({1.5f, 0.6f, 1.4f}), "Materials/Race/CarSlope",
         {0.0f, 1.3f, -0.2f});
    for (int i = 0; i < 4; ++i)
        Part(car->transform(), "Wheel" + std::to_string(i + 1), MeshBuilder::cylinder(0.35f, 0.3f, 12),
             "Materials/Race/Rubber", {(i % 2 ? 0.95f : -0.95f), 0.35f, (i < 2 ? 0.9f : -0.9f)},
             {0.0f, 0.0f, 90.0f});
    auto smoke = engine::GameObject::create("Smoke", car->transform().ref());
    for (int i = 0; i < 3; ++i)
        Part(smoke->transform(), "Puff" + std::to_string(i + 1), MeshBuilder::sphere(0.2f + 0.08f * i, 8, 6),
             "Materials/Race/Glass", {0.6f, 0.3f + 0.1f * i, -1.5f - 0.35f * i});
    g->_smokeEffect = smoke->ref();
    // The body ends at z -1.3, so the socket is 0.5 behind it. As a child of the car it follows
    // the climb.
    g->PlugSetTransform = Point(car->transform(), "PlugSet", {0.0f, 2.6f, -1.8f});

    // Path 0 the slope from the car's start to the top; path 1 on along the top to the jump point.
    g->_pathCreators.push_back(MakePath(
        t, "SlopePath", {{0.0f, 0.0f, foot}, {0.0f, height * 0.5f, foot + run * 0.5f}, {0.0f, height, top}}));
    // The order in the list matters: the first path must be added first, and this one begins
    // exactly where that one ends, so the car does not jump between them. In the small size it
    // runs from z 7 to 8.8 at a height of 1.5.
    g->_pathCreators.push_back(MakePath(
        t, "TopPath", {{0.0f, height, top}, {0.0f, height, top + 1.0f}, {0.0f, height, depth - 1.2f}}));
    g->_endOfPathInstruction = EndOfPathInstruction::Stop;
    // Off to the side at the top, so that the car falls beside the lane, clear of the runner.
    g->_jumpTransform = Point(t, "Jump", {W / 2.0f + 0.8f, height, depth - 1.2f});
    // Lies 1.6 before the lane's entry at floor level, outside the start trigger, which begins at
    // -0.6.
    g->StumbleTransform = Point(t, "Stumble", {0.0f, 0.0f, -1.6f});
}

void BuildAdsFlag(engine::GameObject& root) {
    auto flag = root.addComponent<AdsFlag>();
    engine::Transform& t = root.transform();
    Part(t, "Pole", MeshBuilder::cylinder(0.06f, 3.0f, 8), "Materials/Race/Pole", {1.6f, 1.5f, 0.0f});
    // The cloth, 1.2 wide and centred at 1.0, ends at the pole's x of 1.6, and its top is level
    // with the pole's top at 3.0. It is the one part listed for recolouring.
    flag->_renderers.push_back(
        Part(t, "Cloth", MeshBuilder::box({1.2f, 0.8f, 0.05f}), "Materials/Race/Flag", {1.0f, 2.6f, 0.0f}));
    // The cloth's face is at -0.025, so the badge stands 0.015 in front of it and does not share
    // its plane.
    Part(t, "Badge", MeshBuilder::disc(0.25f, 16), "Materials/Race/Coin", {1.0f, 2.6f, -0.04f},
         {-90.0f, 0.0f, 0.0f});
}

// Made of meshes alone, without a component, so whoever places the arrow also has to move and
// remove it.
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
