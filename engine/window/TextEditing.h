#pragma once
// Editing of the focused InputField in windowed mode: an ImGui InputText drawn over the field's
// rect takes the keyboard; each edit goes to the field (InputField::setText) through the UI's
// queue, so it lands in the next UI-events phase like any other widget event, and Enter or a
// press elsewhere ends the edit as headless (UiSystem). Registered by the window while it is open.
#include "engine/core/FrameHooks.h"

namespace engine::window {

HookId installTextEditing();

}  // namespace engine::window
