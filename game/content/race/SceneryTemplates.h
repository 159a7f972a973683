#pragma once
// Scenery and effects: weather over a field ("Prefabs/Weather/Rain", "Snow", "Leaves"), the seas
// ("Prefabs/BlueSea", "Prefabs/GreenSea"), "Effects/CoinEffect", the fallbacks "Effects/Default"
// and "Prefabs/Default", and the player's skin heads ("BuildIn/Prefabs/Skin/<skin>").
//
// The head builder is shared with the skin screen's preview models, and its accessory with the
// thumbnails, so a skin looks the same wherever it shows.
#include <cstddef>

namespace engine {
class GameObject;
}

namespace game::content::race {

class SceneryTemplates {
public:
    // What sets a head apart besides its colour; skins are numbered by RaceMaterials::SkinNames().
    enum class HeadAccessory { None, Ears, Hat, Crest, Ring, Visor };
    static HeadAccessory AccessoryOf(size_t skinIndex);
    // The head of skin `skinIndex` under `root`: the face in the skin's material, the eyes and the
    // accessory, the chin at the root.
    static void BuildHead(engine::GameObject& root, size_t skinIndex);
    static void Register();
};

}  // namespace game::content::race
