#pragma once
// Scenery and effects: weather over a field ("Prefabs/Weather/Rain", "Snow", "Leaves"), the seas
// ("Prefabs/BlueSea", "Prefabs/GreenSea"), "Effects/CoinEffect", the fallbacks "Effects/Default"
// and "Prefabs/Default", and the player's skin heads ("BuildIn/Prefabs/Skin/<skin>").
namespace game::content::race {

class SceneryTemplates {
public:
    static void Register();
};

}  // namespace game::content::race
