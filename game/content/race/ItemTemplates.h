#pragma once
// Items and blocks: "Prefabs/Block" (a cube with its kinematic "Block" trigger and trail),
// "Item/SpeedUpItem" (a floor button with its "Button", "Symbol", "Pop", "Loading" and
// "RewardIcon" parts and "Item" trigger), "Trap/NeedleTrap".
namespace game::content::race {

class ItemTemplates {
public:
    static constexpr float BlockSize = 0.6f;
    static void Register();
};

}  // namespace game::content::race
