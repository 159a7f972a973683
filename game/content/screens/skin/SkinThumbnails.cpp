/*
 * Paints a flat portrait for each skin, using the colours of the race materials and the same
 * accessory choice as the race's heads. Registration stores one drawing function per skin name,
 * and that function paints the sprite when called. Drawing runs from back to front, so an
 * accessory's place in the sequence decides whether the face hides it or is covered by it.
 */
#include "game/content/screens/skin/SkinThumbnails.h"

#include <string>

#include "engine/core/Resources.h"
#include "engine/gfx/Material.h"
#include "game/content/race/RaceMaterials.h"
#include "game/content/race/SceneryTemplates.h"
#include "game/content/ui/PixelPainter.h"

namespace game::content::screens {

namespace {

using engine::Vec2;
using engine::Vec4;
using race::SceneryTemplates;
using Accessory = SceneryTemplates::HeadAccessory;

// The colour of a race material, so that a thumbnail matches the model it stands for.
Vec4 ColourOf(const std::string& path, Vec4 fallback) {
    // The fallback covers both a path that is not registered and a load that yields null.
    if (!engine::Resources::has<engine::Material>(path)) return fallback;
    auto m = engine::Resources::load<engine::Material>(path);
    return m ? m->color : fallback;
}

Vec4 Shade(Vec4 c, float k) {
    // Only the colour channels are scaled; alpha is kept so that a darker shade stays as opaque as
    // its source.
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

std::shared_ptr<engine::Sprite> SkinThumbnails::Draw(size_t skinIndex) {
    const auto& names = race::RaceMaterials::SkinNames();
    // The index wraps around the list, so with 10 names index 12 would pick name 2. The list must
    // not be empty, since its size is the divisor.
    const std::string name(names[skinIndex % names.size()]);
    const Vec4 skin = ColourOf("Materials/Character/Skin/" + name, {0.8f, 0.8f, 0.8f, 1.0f});
    const Vec4 eye = ColourOf("Materials/Race/Eye", {0.05f, 0.05f, 0.08f, 1.0f});
    const Vec4 gold = ColourOf("Materials/Race/Trophy", {1.0f, 0.8f, 0.15f, 1.0f});
    const Vec4 metal = ColourOf("Materials/Race/Metal", {0.6f, 0.62f, 0.66f, 1.0f});

    // The head's units at 80 pixels: the face (radius 0.5) centred 0.25 above the chin.
    PixelPainter p(Size);
    // Y grows upward here: the hat and ears use larger y values than the face centre.
    const Vec2 face{64.0f, 56.0f};
    const Accessory accessory = SceneryTemplates::AccessoryOf(skinIndex);
    // Behind the face.
    if (accessory == Accessory::Ears) {
        // Each ear mirrors the other about x = 64, so paired x values add up to 128 (22 and 106).
        // The smaller, lighter triangles go on last and leave a dark edge.
        p.Triangle({22, 80}, {50, 94}, {30, 122}, Shade(skin, 0.7f));
        p.Triangle({106, 80}, {78, 94}, {98, 122}, Shade(skin, 0.7f));
        p.Triangle({27, 86}, {47, 95}, {32, 114}, skin);
        p.Triangle({101, 86}, {81, 95}, {96, 114}, skin);
    }
    if (accessory == Accessory::Crest) {
        p.Box({55, 78}, {73, 124}, 8, Shade(skin, 0.7f));
        p.Box({58, 82}, {70, 120}, 6, skin);
    }
    // The face with a darker rim, lit from the top left.
    p.Disc(face, 42.0f, Shade(skin, 0.62f));
    // Covers all but the outer 3 pixels of the darker disc.
    p.Disc(face, 39.0f, skin);
    p.Disc(face + Vec2(-12, 14), 16.0f, Vec4(1.0f, 1.0f, 1.0f, 0.22f));
    p.Disc(face + Vec2(-12, 6), 6.0f, eye);
    p.Disc(face + Vec2(12, 6), 6.0f, eye);
    // These accessories lie over the face. The visor box spans y 54 to 70 and so hides the eyes,
    // which span 56 to 68. Ears and Crest were painted earlier and fall through to the default.
    switch (accessory) {
        case Accessory::Hat:
            p.Box({30, 86}, {98, 94}, 3, Shade(skin, 0.6f));
            // The crown starts at 92, inside the brim that ends at 94, so no gap shows between
            // them.
            p.Box({38, 92}, {90, 124}, 4, Shade(skin, 0.85f));
            break;
        case Accessory::Ring:
            p.EllipseBand({64, 112}, {30, 8}, 6, gold);
            break;
        case Accessory::Visor:
            p.Box({30, 54}, {98, 70}, 5, metal);
            p.Box({34, 63}, {94, 67}, 2, Vec4(1.0f, 1.0f, 1.0f, 0.35f));
            break;
        default:
            break;
    }
    auto sprite = p.sprite();
    sprite->texture->name = "SkinThumb/" + name;
    return sprite;
}

void SkinThumbnails::Register() {
    const auto& names = race::RaceMaterials::SkinNames();
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string path = Folder + std::string(names[i]);
        if (engine::Resources::has<engine::Sprite>(path)) continue;
        // The index is captured by value because the function can run after the loop variable is
        // gone.
        engine::Resources::add<engine::Sprite>(path, [i] { return Draw(i); });
    }
}

}  // namespace game::content::screens
