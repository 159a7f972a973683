#pragma once
// The debug menu's code-made templates under "BuildIn/Prefabs/Debug": the list ("DebugList"), its
// four row kinds ("DebugItem", "DebugToggleItem", "DebugInputFIeldItem", "DebugChangeValueItem")
// and the debug canvas that carries the presenter and the menus ("DebugCanvas"). Register() adds
// only what is missing, so it may run again after a resource reset.
//
// Rows are dark bars with white titles (green for a highlighted one); a list is a dark panel with a
// red close button at its top right, over the lower part of the screen; the canvas puts a dark
// "DEBUG" button with a yellow label at the screen's left edge, below the corner overlays of the
// popup canvas and the home panel's name field, and above the lists.
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace DebugMenu {

class DebugTemplates {
public:
    static constexpr std::string_view CanvasTemplate = "DebugCanvas";
    // Above the popups (100), below the SDKs' own screens.
    static constexpr int CanvasSortOrder = 500;

    static void Register();
    // The debug canvas in the scene being built (templates registered first when missing). Its
    // presenter keeps the first canvas across scene loads; a later one removes itself.
    static engine::Ref<engine::GameObject> CreateCanvas();
};

}  // namespace DebugMenu
