#pragma once
// voltkin --input FILE: the script's pointer, key and joystick events go to the engine's input in
// their frames, and each "FRAME tap NAME" taps the centre of the active, interactable UI object of
// that name as that frame begins. A tap whose object is not there is one warning line on stderr.
#include <cstdint>
#include <optional>
#include <string>

#include "tools/player/InputFile.h"

namespace app {

class ScriptedInput {
public:
    // The script as the command line names it; error set ("voltkin: FILE:LINE: why") when it
    // cannot be used. `lastFrame` is --frames when given.
    static tools::player::InputFileLoad Load(const std::string& path, std::optional<int64_t> lastFrame);
    // Hands the events to the engine's input and adds the frame hook of the named taps.
    static void Install(tools::player::InputFileLoad script);
};

}  // namespace app
