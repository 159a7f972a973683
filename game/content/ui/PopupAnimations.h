#pragma once
// The animator controllers of the popup templates, registered as resources:
//
//   Popup       "Show" (entry; fade in, window grows to full size) and "Hide" (fade out, window
//               shrinks), on the layer "Base Layer". Animates the root's alpha and the child
//               "Window".
//   BoxCell     "Idle" (entry), "BoxWait@Roop" (looping wobble of "Box") and "BoxOpen".
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace game::content {

class PopupAnimations {
public:
    static constexpr const char* PopupControllerPath = "BuildIn/Animators/Popup";
    static constexpr const char* BoxCellControllerPath = "BuildIn/Animators/BoxCell";
    static constexpr double ShowSeconds = 0.25;
    static constexpr double HideSeconds = 0.2;

    static void Register();
    static std::shared_ptr<engine::AnimatorController> MakePopupController();
    static std::shared_ptr<engine::AnimatorController> MakeBoxCellController();
};

}  // namespace game::content
