#pragma once
// UI objects as the command line's taps find them: by name, where a player could tap them.
#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tools::player {

// The centre of a UI object's rect in screen pixels (bottom-left origin); nothing when it has no
// rect or lies on no canvas.
std::optional<engine::Vec2> CentreOnScreen(const engine::GameObject& go);
// Active in the hierarchy, on screen, and taking the pointer where it handles it (a button,
// toggle or field that is interactable, in canvas groups that let it be).
bool Tappable(const engine::GameObject& go);
// The tappable object of that name; of several, the one a tap at its centre reaches.
engine::Ref<engine::GameObject> FindTappable(std::string_view name);
// A press and release at the object's centre, through hit testing, in the next UI-events phase;
// false when it is not tappable.
bool TapCentre(const engine::Ref<engine::GameObject>& go);

}  // namespace tools::player
