#pragma once
// The runner templates "Characters/Player" and "Characters/NPC" and their animation controller
// "Animators/Runner".
//
// A runner (root tag "Character") carries its character controller, navigation agent, view and
// presenter. Under "SkinRoot" (the scaled body, with the kinematic "Skin" trigger that meets
// other runners and items) stand four body models of growing size, each with its animator and a
// "HeadMount" holding its "Head"; beside them the "DockingHead" used while plugged into a
// machine, the scale-up and scale-down bursts, the trail, the speed-up particle and the name
// label. The controller has a base and an upper-body layer, the float PanicSpeed and every state
// the race plays.
#include <memory>

namespace engine {
class AnimatorController;
}

namespace game::content::race {

class RunnerTemplates {
public:
    static constexpr const char* PlayerPath = "Characters/Player";
    static constexpr const char* NpcPath = "Characters/NPC";
    static constexpr const char* ControllerPath = "Animators/Runner";
    // A body's "Torso" is a pivot at this height with its mesh above it: the clips set the
    // pivot's height (the hip plus their bob) and lean it about the hip.
    static constexpr float HipHeight = 0.55f;

    static std::shared_ptr<engine::AnimatorController> MakeController();
    static void Register();
};

}  // namespace game::content::race
