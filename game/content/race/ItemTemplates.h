#pragma once
// Blocks: "Prefabs/Block" (a cube with its kinematic "Block" trigger and trail). The items on the
// course are in CourseItemTemplates.
namespace game::content::race {

class ItemTemplates {
public:
    static constexpr float BlockSize = 0.6f;
    static void Register();
};

}  // namespace game::content::race
