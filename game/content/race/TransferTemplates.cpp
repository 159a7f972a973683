#include "game/content/race/TransferTemplates.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/race/GimmickTemplates.h"
#include "game/content/race/RaceShapes.h"
#include "game/race/state/InGameTagName.h"
#include "game/race/transfer/Gondora.h"
#include "game/race/transfer/SlopeJump.h"
#include "game/race/transfer/Trampoline.h"
#include "game/race/transfer/Trolley.h"

namespace game::content::race {

namespace {

using engine::MeshBuilder;
using engine::Vec3;
constexpr float W = GimmickTemplates::LaneWidth;

// Size and the exit point at the far end, on the next field's height.
void Base(BaseAfterGimmick& g, float depth, float height) {
    g.Depth = depth;
    g.Width = W;
    g.Height = height;
    g.EndTransform = Point(g.transform(), "End", {0.0f, height, depth});
}

// A box laid from a to b (local points), `size` its cross-section (x, y); for merged meshes.
engine::MeshPart Beam(Vec3 a, Vec3 b, engine::Vec2 size, int slot) {
    const Vec3 d = b - a;
    const float length = std::sqrt(d.y * d.y + d.z * d.z);
    const float pitch = glm::degrees(std::atan2(-d.y, d.z));
    engine::Mat4 m = glm::mat4_cast(engine::fromEuler(pitch, 0.0f, 0.0f));
    m[0] *= size.x;
    m[1] *= size.y;
    m[2] *= length;
    m[3] = engine::Vec4((a + b) * 0.5f, 1.0f);
    return {MeshBuilder::box(), m, slot};
}

// The lift: a tower with a yellow box between its pillars, the box's sides in the lane colour.
// The entry door starts open (x scale 0) and the exit door shut; the box is the part that rises.
// The exit trigger waits at the top, at the box's far end, where only a lifted runner reaches it.
void BuildGondora(engine::GameObject& root) {
    constexpr float depth = 6.0f;
    constexpr float height = 4.0f;
    auto g = root.addComponent<Gondora>();
    Base(*g, depth, height);
    engine::Transform& t = root.transform();
    auto box = engine::GameObject::create("Box", t.ref());
    engine::Transform& b = box->transform();
    g->_boxTrn = b.ref();
    const float mid = depth / 2.0f;
    Part(b, "Floor", MeshBuilder::box({W, 0.2f, depth - 1.0f}), "Materials/Race/Gondora", {0.0f, -0.1f, mid});
    // A glass roof on a yellow rim: the race camera looks down through it at the rider.
    Part(b, "Roof", MeshBuilder::box({W + 0.3f, 0.12f, depth - 0.6f}), "Materials/Race/Glass",
         {0.0f, 2.9f, mid});
    for (float z : {0.3f, depth - 0.3f})
        Part(b, z < mid ? "RoofRimNear" : "RoofRimFar", MeshBuilder::box({W + 0.3f, 0.25f, 0.25f}),
             "Materials/Race/Gondora", {0.0f, 2.9f, z});
    for (float x : {-1.0f, 1.0f})
        g->_renderers.push_back(Part(b, x < 0 ? "SideL" : "SideR",
                                     MeshBuilder::box({0.15f, 2.8f, depth - 1.0f}),
                                     "Materials/Character/Player", {x * W / 2.0f, 1.4f, mid}));
    auto enter = Part(b, "EnterDoor", MeshBuilder::box({W, 2.7f, 0.1f}), "Materials/Race/Glass",
                      {0.0f, 1.35f, 0.5f}, engine::kVec3Zero, {0.0f, 1.0f, 1.0f});
    g->_enterDoorTrn = enter->transform().ref();
    auto exit = Part(b, "ExitDoor", MeshBuilder::box({W, 2.7f, 0.1f}), "Materials/Race/Glass",
                     {0.0f, 1.35f, depth - 0.5f});
    g->_exitDoorTrn = exit->transform().ref();
    const float top = height + 3.6f;
    for (float x : {-1.0f, 1.0f})
        Part(t, x < 0 ? "PillarL" : "PillarR", MeshBuilder::box({0.35f, top, 0.35f}), "Materials/Race/Metal",
             {x * (W / 2.0f + 0.35f), top / 2.0f, mid});
    Part(t, "Beam", MeshBuilder::box({W + 1.05f, 0.35f, 0.5f}), "Materials/Race/Metal", {0.0f, top, mid});
    Part(t, "Cable", MeshBuilder::cylinder(0.05f, top - 3.0f, 6), "Materials/Race/Metal",
         {0.0f, 3.0f + (top - 3.0f) / 2.0f, mid});
    g->EndTransform->setLocalPosition({0.0f, height, depth - 0.2f});
    Trigger(*g->EndTransform, "", InGameTagName::End, {0.0f, 1.0f, 0.0f}, {W, 1.6f, 0.6f});
}

// The rail ride: a cart on a rail that dips from the entry down to a long flat and climbs a
// short kick to the take-off. The points are where the rider is: the cart rides 0.7 below and
// ahead of it. The rail is one renderer: steel in slot 0, the sleepers in the lane colour in
// slot 1.
void BuildTrolley(engine::GameObject& root) {
    constexpr float depth = 14.0f;
    auto g = root.addComponent<Trolley>();
    Base(*g, depth, 0.0f);
    engine::Transform& t = root.transform();
    const Vec3 rider{0.0f, 1.9f, 0.5f};
    const Vec3 first{0.0f, 1.0f, 5.0f};
    const Vec3 middle{0.0f, 1.0f, 9.5f};
    const Vec3 takeOff{0.0f, 2.4f, 13.5f};
    g->FirstTrn = Point(t, "First", first);
    g->MiddleTrn = Point(t, "Middle", middle);
    g->EndTrn = Point(t, "EndPoint", takeOff);
    const Vec3 cartOffset{0.0f, -0.7f, 0.7f};
    auto cart = engine::GameObject::create("Trolley", t.ref());
    cart->transform().setLocalPosition(rider + cartOffset);
    g->TrolleyTrn = cart->transform().ref();
    Part(cart->transform(), "Tub", MeshBuilder::box({1.4f, 0.6f, 1.7f}), "Materials/Race/Trolley",
         {0.0f, 0.3f, 0.0f});
    for (int i = 0; i < 4; ++i)
        Part(cart->transform(), "Wheel" + std::to_string(i + 1), MeshBuilder::cylinder(0.18f, 0.1f, 10),
             "Materials/Race/Rubber", {(i % 2 ? 0.72f : -0.72f), -0.05f, (i < 2 ? 0.55f : -0.55f)},
             {0.0f, 0.0f, 90.0f});

    // The rail under the cart's path: the rider's points lowered to the wheels and shifted ahead.
    const Vec3 lift = cartOffset + Vec3(0.0f, -0.15f, 0.0f);
    const std::vector<Vec3> path{rider + lift - Vec3(0.0f, 0.0f, 1.0f), rider + lift, first + lift,
                                 middle + lift, takeOff + lift};
    std::vector<engine::MeshPart> parts;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        for (float x : {-0.7f, 0.7f})
            parts.push_back(
                Beam(path[i] + Vec3(x, 0.0f, 0.0f), path[i + 1] + Vec3(x, 0.0f, 0.0f), {0.1f, 0.1f}, 0));
        const Vec3 d = path[i + 1] - path[i];
        const int sleepers = static_cast<int>(std::ceil(std::abs(d.z) / 1.2f));
        for (int k = 0; k < sleepers; ++k) {
            const Vec3 at = path[i] + d * ((static_cast<float>(k) + 0.5f) / static_cast<float>(sleepers)) -
                            Vec3(0.0f, 0.1f, 0.0f);
            parts.push_back(
                Beam(at - Vec3(0.0f, 0.0f, 0.15f), at + Vec3(0.0f, 0.0f, 0.15f), {2.0f, 0.1f}, 1));
        }
    }
    auto rail = engine::GameObject::create("Rail", t.ref());
    g->_railRenderer = rail->addComponent<engine::MeshRenderer>(
        engine::Mesh::combine(parts), std::vector<std::shared_ptr<engine::Material>>{
                                          Mat("Materials/Race/Metal"), Mat("Materials/Character/Player")});
    // Trestles from the ground to the rail.
    for (const Vec3& p : {first + lift, middle + lift, takeOff + lift})
        Part(t, "Trestle" + std::to_string(static_cast<int>(p.z)), MeshBuilder::box({1.6f, p.y, 0.2f}),
             "Materials/Race/Wood", {0.0f, p.y / 2.0f - 0.2f, p.z});
}

// The slide: a ladder tower, a long chute in the lane colour down to the dip and a cyan kicker
// up to the take-off.
void BuildSlopeJump(engine::GameObject& root) {
    constexpr float depth = 12.0f;
    auto g = root.addComponent<SlopeJump>();
    Base(*g, depth, 0.0f);
    engine::Transform& t = root.transform();
    const Vec3 top{0.0f, 3.0f, 0.5f};
    const Vec3 dip{0.0f, 0.4f, 8.0f};
    const Vec3 takeOff{0.0f, 1.4f, 11.5f};
    g->JumpStartTrn = Point(t, "JumpStart", top);
    g->MiddleTrn = Point(t, "Middle", dip);
    g->EndTrn = Point(t, "TakeOff", takeOff);
    Part(t, "Deck", MeshBuilder::box({W, 0.2f, 1.2f}), "Materials/Race/SlopeJump",
         top + Vec3(0.0f, -0.1f, -0.1f));
    for (float x : {-1.0f, 1.0f})
        Part(t, x < 0 ? "LegL" : "LegR", MeshBuilder::box({0.2f, top.y, 0.2f}), "Materials/Race/Metal",
             {x * (W / 2.0f - 0.1f), top.y / 2.0f, top.z});
    g->_renderers.push_back(
        Part(t, "Chute", MeshBuilder::wedge({W, top.y - dip.y, dip.z - top.z}), "Materials/Character/Player",
             {0.0f, (top.y + dip.y) / 2.0f - 0.1f, (top.z + dip.z) / 2.0f}, {0.0f, 180.0f, 0.0f}));
    Part(t, "Kicker", MeshBuilder::wedge({W, takeOff.y - dip.y, takeOff.z - dip.z}),
         "Materials/Race/SlopeJump", {0.0f, (takeOff.y + dip.y) / 2.0f - 0.1f, (takeOff.z + dip.z) / 2.0f});
}

// The pads lie in a pit: a runner standing in a bed is 1.6 below the pad's point, and the
// start pad's point is at the entry height. Each pad steps a little higher toward the next field.
void BuildTrampoline(engine::GameObject& root) {
    constexpr float depth = 14.0f;
    constexpr float height = 1.0f;
    constexpr float sink = 1.6f;
    constexpr int pads = 4;
    auto g = root.addComponent<Trampoline>();
    Base(*g, depth, height);
    engine::Transform& t = root.transform();
    for (int i = 0; i < pads; ++i) {
        auto pad = engine::GameObject::create(i == 0 ? "StartPad" : "Pad" + std::to_string(i), t.ref());
        pad->transform().setLocalPosition(
            {0.0f, -sink + 0.3f * static_cast<float>(i), 1.5f + 3.6f * static_cast<float>(i)});
        auto base = pad->addComponent<TrampolineBase>();
        base->_point = Point(pad->transform(), "Point", {0.0f, sink, 0.0f});
        // The spring stands under the bed's centre, its height its y scale.
        auto spring = engine::GameObject::create("Spring", pad->transform().ref());
        spring->transform().setLocalPosition({0.0f, -0.9f, 0.0f});
        base->_spring = spring->transform().ref();
        Part(spring->transform(), "Coil", MeshBuilder::cylinder(0.35f, 0.8f, 10), "Materials/Race/Metal",
             {0.0f, 0.4f, 0.0f});
        g->_renderers.push_back(Part(pad->transform(), "Bed", MeshBuilder::cylinder(1.2f, 0.12f, 20),
                                     "Materials/Race/Trampoline", {0.0f, -0.06f, 0.0f}));
        Part(pad->transform(), "Frame", MeshBuilder::ring(1.15f, 1.4f, 20), "Materials/Character/Player",
             {0.0f, 0.01f, 0.0f});
        for (int k = 0; k < 3; ++k) {
            const float a = glm::radians(120.0f * static_cast<float>(k));
            Part(pad->transform(), "Leg" + std::to_string(k + 1), MeshBuilder::box({0.12f, 0.9f, 0.12f}),
                 "Materials/Race/Metal", {1.25f * std::sin(a), -0.45f, 1.25f * std::cos(a)});
        }
        if (i == 0)
            g->_start = base;
        else
            g->_jumpPoints.push_back(base);
    }
    Part(t, "Pit", MeshBuilder::box({W + 0.6f, 0.2f, depth}), "Materials/Race/GoalDark",
         {0.0f, -sink - 1.0f, depth / 2.0f});
}

}  // namespace

void TransferTemplates::Register() {
    AddPrefab("AfterGimmicks/Gondora", BuildGondora);
    AddPrefab("AfterGimmicks/Trolley", BuildTrolley);
    AddPrefab("AfterGimmicks/SlopeJump", BuildSlopeJump);
    AddPrefab("AfterGimmicks/Trampoline", BuildTrampoline);
}

}  // namespace game::content::race
