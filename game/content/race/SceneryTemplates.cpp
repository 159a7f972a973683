/*
 * Register pairs path names with builders, and a builder furnishes the root object it is handed.
 * The three weathers share BuildWeather and the two seas share BuildSea, differing only in what
 * they pass in. The skin heads go through BuildHead, which other code can also call with a root of
 * its own and which asks AccessoryOf for the extra shape. The class keeps no state between calls.
 */
#include "game/content/race/SceneryTemplates.h"

#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/MeshBuilder.h"
#include "game/content/race/RaceMaterials.h"
#include "game/content/race/RaceShapes.h"

namespace game::content::race {

namespace {

using engine::MeshBuilder;

// The emitter's middle is 10 to the right of the root and its box is 20 wide, so drops start over
// x 0 to 20. The quarter turn about x lays the box's 40 along z, 20 to each side of the root.
void BuildWeather(engine::GameObject& root, const char* drop, std::shared_ptr<engine::Mesh> mesh,
                  const ParticleLook& look) {
    // The root sits on the field's left edge, half-way along it; the emitter hangs over the field.
    auto emitter = engine::GameObject::create("Emitter", root.transform().ref());
    emitter->transform().setLocalPosition({10.0f, 12.0f, 0.0f});
    emitter->transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});  // boxes emit along +z: downward
    auto ps = emitter->addComponent<engine::ParticleSystem>();
    ps->shape().type = engine::ParticleSystem::ShapeType::Box;
    ps->shape().boxSize = {20.0f, 40.0f, 1.0f};
    ps->main().simulationSpace = engine::ParticleSystem::Space::World;
    Stream(*ps, look, 30.0f, true);
    // The remainders below scatter the drops the same way on each build: i = 3 gives x = 2 + 21 %
    // 17 = 6, y = 3 + 15 % 6 = 6 and z = -12 + 33 % 24 = -3.
    engine::Transform& t = root.transform();
    // A few drops frozen in the air read as the weather in a still picture.
    for (int i = 0; i < 12; ++i)
        Part(t, "Drop" + std::to_string(i + 1), mesh, drop,
             {2.0f + static_cast<float>((i * 7) % 17), 3.0f + static_cast<float>((i * 5) % 6),
              -12.0f + static_cast<float>((i * 11) % 24)});
}

void BuildSea(engine::GameObject& root, const char* material) {
    // The slab runs from z -50 to 550 and its top lies at -3.5, below the root.
    Part(root.transform(), "Water", MeshBuilder::box({400.0f, 1.0f, 600.0f}), material,
         {0.0f, -4.0f, 250.0f});
}

}  // namespace

SceneryTemplates::HeadAccessory SceneryTemplates::AccessoryOf(size_t skinIndex) {
    constexpr HeadAccessory kCycle[] = {HeadAccessory::None,  HeadAccessory::Ears, HeadAccessory::Hat,
                                        HeadAccessory::Crest, HeadAccessory::Ring, HeadAccessory::Visor};
    // The 6 is the length of kCycle and must change with it. Skin 8 gives 8 % 6 = 2, a hat.
    return kCycle[skinIndex % 6];
}

void SceneryTemplates::BuildHead(engine::GameObject& root, size_t index) {
    // The name wraps at the number of skins, while the accessory wraps at six from the same raw
    // index. The list of names must not be empty, or the remainder would divide by zero.
    const std::string skin(RaceMaterials::SkinNames()[index % RaceMaterials::SkinNames().size()]);
    engine::Transform& t = root.transform();
    const std::string mat = "Materials/Character/Skin/" + skin;
    Part(t, "Face", MeshBuilder::sphere(0.5f, 16, 10), mat, {0.0f, 0.25f, 0.0f});
    Part(t, "EyeL", MeshBuilder::sphere(0.07f, 8, 6), "Materials/Race/Eye", {-0.15f, 0.32f, 0.23f});
    Part(t, "EyeR", MeshBuilder::sphere(0.07f, 8, 6), "Materials/Race/Eye", {0.15f, 0.32f, 0.23f});
    // One accessory shape per skin, so that heads tell apart at a glance.
    switch (AccessoryOf(index)) {
        case HeadAccessory::Ears:
            Part(t, "EarL", MeshBuilder::cone(0.15f, 0.3f, 8), mat, {-0.3f, 0.7f, 0.0f});
            Part(t, "EarR", MeshBuilder::cone(0.15f, 0.3f, 8), mat, {0.3f, 0.7f, 0.0f});
            break;
        case HeadAccessory::Hat:
            Part(t, "Hat", MeshBuilder::cylinder(0.35f, 0.4f, 12), mat, {0.0f, 0.85f, 0.0f});
            break;
        case HeadAccessory::Crest:
            Part(t, "Crest", MeshBuilder::box({0.1f, 0.3f, 0.6f}), mat, {0.0f, 0.8f, 0.0f});
            break;
        // The ring and the visor bring their own materials; ears, hat and crest wear the skin's.
        case HeadAccessory::Ring:
            Part(t, "Ring", MeshBuilder::ring(0.3f, 0.4f, 16), "Materials/Race/Trophy", {0.0f, 0.95f, 0.0f});
            break;
        case HeadAccessory::Visor:
            Part(t, "Visor", MeshBuilder::box({0.7f, 0.15f, 0.2f}), "Materials/Race/Metal",
                 {0.0f, 0.3f, 0.42f});
            break;
        case HeadAccessory::None:
            break;
    }
}

void SceneryTemplates::Register() {
    AddPrefab("Prefabs/Weather/Rain", [](engine::GameObject& r) {
        BuildWeather(r, "Materials/Race/Rain", MeshBuilder::box({0.05f, 0.5f, 0.05f}),
                     {{0.6f, 0.75f, 1.0f, 1.0f}, 0.08f, 1.2f, 9.0f, 0.5f});
    });
    AddPrefab("Prefabs/Weather/Snow", [](engine::GameObject& r) {
        BuildWeather(r, "Materials/Race/Snow", MeshBuilder::sphere(0.1f, 6, 4),
                     {{1.0f, 1.0f, 1.0f, 1.0f}, 0.12f, 4.0f, 1.5f, 0.02f});
    });
    AddPrefab("Prefabs/Weather/Leaves", [](engine::GameObject& r) {
        BuildWeather(r, "Materials/Race/Leaves", MeshBuilder::disc(0.15f, 5),
                     {{0.95f, 0.55f, 0.15f, 1.0f}, 0.18f, 4.0f, 1.5f, 0.03f});
    });
    AddPrefab("Prefabs/BlueSea", [](engine::GameObject& r) { BuildSea(r, "Materials/Race/BlueSea"); });
    AddPrefab("Prefabs/GreenSea", [](engine::GameObject& r) { BuildSea(r, "Materials/Race/GreenSea"); });
    AddPrefab("Effects/CoinEffect", [](engine::GameObject& r) {
        OneShot(*r.addComponent<engine::ParticleSystem>(), {{1.0f, 0.8f, 0.2f, 1.0f}, 0.2f, 0.6f, 3.0f, 0.5f},
                12, true);
        // Turned a quarter about x, the flat cylinder stands on its rim with its faces along z.
        Part(r.transform(), "Coin", MeshBuilder::cylinder(0.3f, 0.06f, 16), "Materials/Race/Coin",
             engine::kVec3Zero, {90.0f, 0.0f, 0.0f});
    });
    AddPrefab("Effects/Default", [](engine::GameObject& r) {
        OneShot(*r.addComponent<engine::ParticleSystem>(), {}, 10, true);
    });
    AddPrefab("Prefabs/Default", [](engine::GameObject&) {});
    // The index is captured by value, so each builder keeps its own number after the loop moves
    // on, and the name in the path and the head it builds stay in step.
    for (size_t i = 0; i < RaceMaterials::SkinNames().size(); ++i)
        AddPrefab("BuildIn/Prefabs/Skin/" + std::string(RaceMaterials::SkinNames()[i]),
                  [i](engine::GameObject& r) { SceneryTemplates::BuildHead(r, i); });
}

}  // namespace game::content::race
