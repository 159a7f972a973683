#include "game/content/race/TransferTemplates.h"

#include <string>

#include "engine/gfx/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/race/GimmickTemplates.h"
#include "game/content/race/RaceShapes.h"
#include "game/race/transfer/Gondora.h"
#include "game/race/transfer/SlopeJump.h"
#include "game/race/transfer/Trampoline.h"
#include "game/race/transfer/Trolley.h"

namespace game::content::race {

namespace {

using engine::MeshBuilder;
constexpr float W = GimmickTemplates::LaneWidth;

void Base(BaseAfterGimmick& g, float depth, float height) {
    g.Depth = depth;
    g.Width = W;
    g.Height = height;
    g.EndTransform = Point(g.transform(), "End", {0.0f, height, depth});
}

void BuildGondora(engine::GameObject& root) {
    auto g = root.addComponent<Gondora>();
    Base(*g, 6.0f, 4.0f);
    engine::Transform& t = root.transform();
    auto box = engine::GameObject::create("Box", t.ref());
    Part(box->transform(), "Floor", MeshBuilder::box({W, 0.2f, 4.0f}), "Materials/Race/Gondora",
         {0.0f, 0.1f, 3.0f});
    Part(box->transform(), "Roof", MeshBuilder::box({W, 0.2f, 4.0f}), "Materials/Race/Gondora",
         {0.0f, 2.8f, 3.0f});
    g->_renderers.push_back(Part(box->transform(), "SideL", MeshBuilder::box({0.15f, 2.7f, 4.0f}),
                                 "Materials/Character/Player", {-W / 2.0f, 1.45f, 3.0f}));
    g->_renderers.push_back(Part(box->transform(), "SideR", MeshBuilder::box({0.15f, 2.7f, 4.0f}),
                                 "Materials/Character/Player", {W / 2.0f, 1.45f, 3.0f}));
    Part(box->transform(), "EnterDoor", MeshBuilder::box({W, 2.6f, 0.1f}), "Materials/Race/Glass",
         {0.0f, 1.4f, 1.0f}, engine::kVec3Zero, {0.0f, 1.0f, 1.0f});
    Part(box->transform(), "ExitDoor", MeshBuilder::box({W, 2.6f, 0.1f}), "Materials/Race/Glass",
         {0.0f, 1.4f, 5.0f});
    Part(t, "Cable", MeshBuilder::cylinder(0.05f, 12.0f, 6), "Materials/Race/Metal", {0.0f, 6.0f, 3.0f});
}

void BuildTrolley(engine::GameObject& root) {
    auto g = root.addComponent<Trolley>();
    Base(*g, 14.0f, 0.0f);
    engine::Transform& t = root.transform();
    for (float x : {-0.7f, 0.7f})
        g->_renderers.push_back(Part(t, x < 0 ? "RailL" : "RailR", MeshBuilder::box({0.12f, 0.12f, 14.0f}),
                                     "Materials/Character/Player", {x, 0.8f, 7.0f}));
    for (int i = 0; i < 7; ++i)
        Part(t, "Sleeper" + std::to_string(i + 1), MeshBuilder::box({2.0f, 0.1f, 0.3f}),
             "Materials/Race/Wood", {0.0f, 0.7f, 1.0f + 2.0f * i});
    auto cart = engine::GameObject::create("Trolley", t.ref());
    cart->transform().setLocalPosition({0.0f, 0.9f, 0.8f});
    Part(cart->transform(), "Cart", MeshBuilder::box({1.4f, 0.6f, 1.6f}), "Materials/Race/Trolley",
         {0.0f, 0.3f, 0.0f});
    Point(t, "First", {0.0f, 2.0f, 4.0f});
    Point(t, "Middle", {0.0f, 1.0f, 9.0f});
    Point(t, "EndPoint", {0.0f, 2.5f, 13.5f});
}

void BuildSlopeJump(engine::GameObject& root) {
    auto g = root.addComponent<SlopeJump>();
    Base(*g, 12.0f, 0.0f);
    engine::Transform& t = root.transform();
    Point(t, "JumpStart", {0.0f, 3.0f, 0.5f});
    Point(t, "Middle", {0.0f, 0.5f, 8.0f});
    Point(t, "TakeOff", {0.0f, 1.2f, 11.5f});
    g->_renderers.push_back(Part(t, "Slide", MeshBuilder::wedge({W, 3.0f, 8.0f}),
                                 "Materials/Character/Player", {0.0f, 1.5f, 4.0f}, {0.0f, 180.0f, 0.0f}));
    Part(t, "Ramp", MeshBuilder::wedge({W, 1.2f, 3.5f}), "Materials/Race/SlopeJump", {0.0f, 0.6f, 9.75f});
}

void BuildTrampoline(engine::GameObject& root) {
    auto g = root.addComponent<Trampoline>();
    Base(*g, 14.0f, 1.0f);
    engine::Transform& t = root.transform();
    for (int i = 0; i < 4; ++i) {
        auto pad = engine::GameObject::create(i == 0 ? "StartPad" : "Pad" + std::to_string(i), t.ref());
        pad->transform().setLocalPosition({0.0f, 0.25f * i, 1.5f + 3.5f * i});
        auto spring = engine::GameObject::create("Spring", pad->transform().ref());
        Part(spring->transform(), "Coil", MeshBuilder::cylinder(0.3f, 1.0f, 10), "Materials/Race/Metal",
             {0.0f, 0.5f, 0.0f});
        g->_renderers.push_back(Part(pad->transform(), "Pad", MeshBuilder::cylinder(1.1f, 0.15f, 20),
                                     "Materials/Race/Trampoline", {0.0f, 1.05f, 0.0f}));
        Point(pad->transform(), "Point", {0.0f, 1.2f, 0.0f});
    }
}

}  // namespace

void TransferTemplates::Register() {
    AddPrefab("AfterGimmicks/Gondora", BuildGondora);
    AddPrefab("AfterGimmicks/Trolley", BuildTrolley);
    AddPrefab("AfterGimmicks/SlopeJump", BuildSlopeJump);
    AddPrefab("AfterGimmicks/Trampoline", BuildTrampoline);
}

}  // namespace game::content::race
