#pragma once
// The cue of a machine in the player's lane: a sound effect with one Selection vibration.
#include <string_view>

namespace game::race {

void PlayMachineCue(std::string_view sound);

}  // namespace game::race
