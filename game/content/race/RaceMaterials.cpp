/*
 * Registers the race's materials as flat colours under fixed paths. OwnerColor is the one palette
 * behind blocks, trails, runners and lane machines, which take its colours as they are,
 * translucent or darkened through Shade, so a change there recolours all of these together. Skins
 * get a hue computed from their place in the name list, while goal cubes, skies and scenery parts
 * carry colours written out here.
 */
#include "game/content/race/RaceMaterials.h"

#include <cmath>
#include <string>

#include "engine/gfx/Material.h"
#include "game/content/race/RaceShapes.h"

namespace game::content::race {

namespace {
// AddMaterial takes the kind as a plain int, so the enum values are cast once here.
constexpr int Lit = static_cast<int>(engine::MaterialKind::Lit);
constexpr int Unlit = static_cast<int>(engine::MaterialKind::Unlit);
constexpr int Transparent = static_cast<int>(engine::MaterialKind::Transparent);
constexpr int Sky = static_cast<int>(engine::MaterialKind::SkyGradient);

// Darkens by scaling red, green and blue and leaves alpha alone: the player's (0.20, 0.55, 1.00)
// at 0.5 becomes (0.10, 0.275, 0.50). Nothing is clamped, so a factor above 1 can push a channel
// past 1.
engine::Vec4 Shade(engine::Vec4 c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// The order matters: a skin's index sets its hue, so inserting or moving a name recolours the
// skins it shifts. Each name is also the last part of its material path. The size is repeated in
// the header's return type and must change with it.
constexpr std::array<std::string_view, 18> kSkins{
    "Default", "Cat",    "Bear", "Frog",    "Robot", "Ninja",      "Knight", "Pirate", "Astronaut",
    "Chef",    "Wizard", "Dino", "Penguin", "Crown", "Headphones", "Halo",   "Golden", "Rainbow"};
}  // namespace

engine::Vec4 RaceMaterials::OwnerColor(int owner) {
    switch (owner) {
        case 0:
            return {0.20f, 0.55f, 1.00f, 1.0f};
        case 1:
            return {0.95f, 0.30f, 0.30f, 1.0f};
        case 2:
            return {0.30f, 0.80f, 0.35f, 1.0f};
        case 3:
            return {1.00f, 0.72f, 0.20f, 1.0f};
        // Id 4, which gives Block4 and Trail4 their grey, lands here, as does any id outside 0 to
        // 3.
        default:
            return {0.70f, 0.70f, 0.74f, 1.0f};
    }
}

const std::array<std::string_view, 18>& RaceMaterials::SkinNames() {
    return kSkins;
}

void RaceMaterials::Register() {
    // Runs through 4, not 3, because blocks and trails also need the neutral colour.
    for (int i = 0; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        const engine::Vec4 c = OwnerColor(i);
        AddMaterial("Materials/Block/Block" + n, Lit, c);
        AddMaterial("Materials/Trail/Trail" + n, Transparent, {c.r, c.g, c.b, 0.6f});
        // Here the index picks one of five cube colours and has nothing to do with owners:
        // RateCube0 is red although owner 0 is blue. The list has exactly as many entries as the
        // loop has passes, so a longer loop needs more colours or it reads past the end.
        AddMaterial("Materials/RateCube/RateCube" + n, Lit,
                    std::array<engine::Vec4, 5>{
                        engine::Vec4(0.95f, 0.35f, 0.35f, 1), engine::Vec4(1.0f, 0.65f, 0.2f, 1),
                        engine::Vec4(1.0f, 0.9f, 0.25f, 1), engine::Vec4(0.4f, 0.85f, 0.4f, 1),
                        engine::Vec4(0.35f, 0.6f, 1.0f, 1)}[static_cast<size_t>(i)]);
    }
    AddMaterial("Materials/Character/Player", Lit, OwnerColor(0));
    for (int i = 1; i <= 3; ++i)
        AddMaterial("Materials/Character/NPC" + std::to_string(i), Lit, OwnerColor(i));
    for (size_t k = 0; k < kSkins.size(); ++k) {
        // Evenly spread hues so that skins tell apart at a glance; the default skin wears the
        // player's own colour, so that a new player's runner reads as its blocks and lane.
        const float h = static_cast<float>(k) / static_cast<float>(kSkins.size());
        // Three cosines a third of a turn apart give the channels, and 0.5 plus or minus 0.45
        // keeps them between 0.05 and 0.95. For "Chef", index 9 of 18, h is 0.5 and the colour is
        // about (0.05, 0.72, 0.72), a cyan.
        const engine::Vec4 c = kSkins[k] == "Default"
                                   ? OwnerColor(0)
                                   : engine::Vec4{0.5f + 0.45f * std::cos(6.2832f * h),
                                                  0.5f + 0.45f * std::cos(6.2832f * (h - 0.333f)),
                                                  0.5f + 0.45f * std::cos(6.2832f * (h - 0.667f)), 1.0f};
        AddMaterial("Materials/Character/Skin/" + std::string(kSkins[k]), Lit, c);
    }
    // Machines and roads stop at 3, so there is no neutral variant to load. The differing factors
    // keep one owner's vehicle, roadside and road distinguishable although they share a hue.
    for (int i = 0; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        const engine::Vec4 c = OwnerColor(i);
        AddMaterial("Materials/Motorcycle/Motorcycle" + n, Lit, Shade(c, 0.9f));
        AddMaterial("Materials/Ship/Ship" + n, Lit, Shade(c, 1.0f));
        AddMaterial("Materials/Car/Car" + n, Lit, Shade(c, 0.85f));
        AddMaterial("Materials/Road/Mini/Road" + n, Lit, Shade(c, 0.5f));
        AddMaterial("Materials/Road/S/Road" + n, Lit, Shade(c, 0.4f));
        AddMaterial("Materials/RoadSide/RoadSide" + n, Lit, Shade(c, 0.7f));
    }
    AddMaterial("Materials/Sky/Day", Sky, {0.35f, 0.62f, 0.95f, 1.0f}, {0.85f, 0.93f, 1.0f, 1.0f});
    AddMaterial("Materials/Sky/Night", Sky, {0.04f, 0.05f, 0.16f, 1.0f}, {0.22f, 0.18f, 0.38f, 1.0f});

    struct Named {
        const char* name;
        int kind;
        engine::Vec4 color;
    };
    // Templates find these by the full path as a string, so renaming an entry means changing its
    // users too, such as "Head" and "Eye" in the runner's MakeHead. Entries with an alpha below 1
    // are all of the Transparent kind; keep the two together when editing a colour.
    const Named parts[] = {
        {"Floor", Lit, {0.86f, 0.88f, 0.90f, 1}},
        {"FloorEdge", Lit, {0.55f, 0.58f, 0.62f, 1}},
        {"Goal", Lit, {0.98f, 0.98f, 0.98f, 1}},
        {"GoalDark", Lit, {0.12f, 0.12f, 0.14f, 1}},
        {"Drill", Lit, {0.90f, 0.50f, 0.15f, 1}},
        {"Mowing", Lit, {0.25f, 0.65f, 0.30f, 1}},
        {"Motorcycle", Lit, {0.85f, 0.15f, 0.20f, 1}},
        {"Elevator", Lit, {0.45f, 0.55f, 0.70f, 1}},
        {"Ship", Lit, {0.95f, 0.95f, 0.92f, 1}},
        {"Water", Transparent, {0.15f, 0.45f, 0.85f, 0.75f}},
        {"Wood", Lit, {0.62f, 0.42f, 0.22f, 1}},
        {"CarSlope", Lit, {0.55f, 0.35f, 0.80f, 1}},
        {"Metal", Lit, {0.60f, 0.62f, 0.66f, 1}},
        {"Rubber", Lit, {0.12f, 0.12f, 0.12f, 1}},
        {"Wall", Lit, {0.75f, 0.70f, 0.62f, 1}},
        {"Gondora", Lit, {0.95f, 0.80f, 0.30f, 1}},
        {"Trolley", Lit, {0.40f, 0.30f, 0.25f, 1}},
        {"SlopeJump", Lit, {0.35f, 0.80f, 0.90f, 1}},
        {"Trampoline", Lit, {0.95f, 0.40f, 0.70f, 1}},
        {"Helicopter", Lit, {0.95f, 0.85f, 0.20f, 1}},
        {"Trophy", Lit, {1.00f, 0.80f, 0.15f, 1}},
        {"GatePlus", Transparent, {0.25f, 0.55f, 1.0f, 0.55f}},
        {"GateMinus", Transparent, {1.0f, 0.3f, 0.3f, 0.55f}},
        {"GateMult", Transparent, {0.3f, 0.9f, 0.4f, 0.55f}},
        {"GateDivided", Transparent, {1.0f, 0.6f, 0.2f, 0.55f}},
        {"GateFrame", Lit, {0.95f, 0.95f, 0.95f, 1}},
        {"Needle", Lit, {0.78f, 0.80f, 0.85f, 1}},
        {"TrapBase", Lit, {0.45f, 0.20f, 0.20f, 1}},
        {"SpeedUp", Lit, {1.00f, 0.55f, 0.10f, 1}},
        {"Portal", Transparent, {0.55f, 0.25f, 0.95f, 0.6f}},
        {"PortalFrame", Lit, {0.35f, 0.15f, 0.65f, 1}},
        {"Arrow", Unlit, {1.0f, 0.92f, 0.15f, 1}},
        {"Flag", Lit, {1.0f, 0.85f, 0.1f, 1}},
        {"Pole", Lit, {0.85f, 0.85f, 0.88f, 1}},
        {"BlueSea", Lit, {0.10f, 0.40f, 0.80f, 1}},
        {"GreenSea", Lit, {0.15f, 0.60f, 0.45f, 1}},
        {"Rain", Transparent, {0.6f, 0.75f, 1.0f, 0.6f}},
        {"Snow", Unlit, {1, 1, 1, 1}},
        {"Leaves", Lit, {0.85f, 0.45f, 0.15f, 1}},
        {"Coin", Unlit, {1.0f, 0.85f, 0.2f, 1}},
        {"Confetti", Unlit, {1.0f, 0.4f, 0.8f, 1}},
        {"Spark", Unlit, {1.0f, 1.0f, 0.7f, 1}},
        {"Glass", Transparent, {0.8f, 0.9f, 1.0f, 0.35f}},
        {"Head", Lit, {1.0f, 0.86f, 0.72f, 1}},
        {"Eye", Unlit, {0.05f, 0.05f, 0.08f, 1}},
    };
    for (const auto& p : parts) AddMaterial(std::string("Materials/Race/") + p.name, p.kind, p.color);
}

}  // namespace game::content::race
