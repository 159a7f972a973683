#include "game/content/screens/skin/SkinPreviews.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Resources.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "game/content/race/RaceMaterials.h"
#include "game/content/race/RaceShapes.h"
#include "game/content/race/RunnerTemplates.h"
#include "game/content/race/SceneryTemplates.h"

namespace game::content::screens {

namespace {

using engine::MeshBuilder;
using race::Part;

constexpr const char* kWall = "Materials/Skin/Backdrop";
constexpr const char* kHalo = "Materials/Skin/Halo";

// The slim first body of the race's runner, so the preview is the runner the player will race.
void BuildRunner(engine::GameObject& root, size_t skinIndex) {
    const std::string skin(race::RaceMaterials::SkinNames()[skinIndex]);
    const std::string mat = "Materials/Character/Skin/" + skin;
    root.addComponent<engine::Animator>(
        engine::Resources::load<engine::AnimatorController>(race::RunnerTemplates::ControllerPath));
    engine::Transform& t = root.transform();
    constexpr float hip = race::RunnerTemplates::HipHeight, torsoH = 0.6f, torsoW = 0.5f;
    auto torso = engine::GameObject::create("Torso", t.ref());
    torso->transform().setLocalPosition({0.0f, hip, 0.0f});
    Part(torso->transform(), "Mesh", MeshBuilder::cylinder(torsoW / 2, torsoH, 16), mat,
         {0.0f, torsoH / 2, 0.0f});
    // The clips turn the limbs about their top ends.
    auto limb = [&](const char* name, float x, float y, float length, float radius) {
        auto pivot = engine::GameObject::create(name, t.ref());
        pivot->transform().setLocalPosition({x, y, 0.0f});
        Part(pivot->transform(), "Mesh", MeshBuilder::cylinder(radius, length, 10), mat,
             {0.0f, -length / 2, 0.0f});
    };
    limb("LegL", -torsoW * 0.25f, hip, hip, 0.1f);
    limb("LegR", torsoW * 0.25f, hip, hip, 0.1f);
    limb("ArmL", -torsoW / 2 - 0.1f, hip + torsoH * 0.9f, torsoH * 0.85f, 0.08f);
    limb("ArmR", torsoW / 2 + 0.1f, hip + torsoH * 0.9f, torsoH * 0.85f, 0.08f);
    auto mount = engine::GameObject::create("HeadMount", t.ref());
    mount->transform().setLocalPosition({0.0f, 1.35f, 0.0f});
    auto head = engine::GameObject::create("Head", mount->transform().ref());
    race::SceneryTemplates::BuildHead(*head, skinIndex);
}

void BuildBackdrop(engine::GameObject& root) {
    // Wide and tall enough to fill the view behind the model under the race camera's pitch.
    Part(root.transform(), "Wall", MeshBuilder::box({40.0f, 40.0f, 0.2f}), kWall, {0.0f, -6.0f, 0.1f});
    // The race camera looks down on the model, so the wall behind its middle lies lower.
    Part(root.transform(), "Halo", MeshBuilder::disc(2.0f, 40), kHalo, {0.0f, 0.4f, -0.02f},
         {-90.0f, 0.0f, 0.0f});
}

}  // namespace

void SkinPreviews::Register() {
    race::AddMaterial(kWall, static_cast<int>(engine::MaterialKind::Unlit), {0.36f, 0.42f, 0.62f, 1.0f});
    race::AddMaterial(kHalo, static_cast<int>(engine::MaterialKind::Unlit), {0.62f, 0.7f, 0.9f, 1.0f});
    const auto& names = race::RaceMaterials::SkinNames();
    for (size_t i = 0; i < names.size(); ++i)
        race::AddPrefab(PreviewFolder + std::string(names[i]),
                        [i](engine::GameObject& r) { BuildRunner(r, i); });
    race::AddPrefab(BackdropPath, BuildBackdrop);
}

}  // namespace game::content::screens
