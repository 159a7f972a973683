#pragma once
// The input script file of racesim and voltkin: one event per line, "FRAME KIND ARGS", blank
// lines and lines starting with '#' ignored:
//   120 joystick 0 1      the joystick direction from frame 120 on (x sideways, y forward)
//   130 press 220 400     the primary pointer down at screen pixel (220, 400)
//   131 move 240 420
//   140 release 240 420
//   200 key 112           a key (SDL keycode) down in frame 200 and up in 201
//   300 tap StartBtn      where named taps are allowed: a tap at the centre of the active,
//                         interactable UI object of that name, looked up in frame 300
// Coordinates must be finite and frames at most lastFrame (the run's frame cap); a file is at
// most kMaxInputBytes.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace tools::player {

struct NamedTap {
    int64_t frame = 0;
    std::string name;
    std::string where;  // "FILE:LINE", for the warning when the object is not there
};

struct InputFileLoad {
    std::optional<engine::InputScript> script;
    std::vector<NamedTap> taps;  // in file order
    std::string error;           // "FILE:LINE: why" when it failed
};

struct InputRules {
    int64_t lastFrame = std::numeric_limits<int64_t>::max();
    std::string lastFrameName = "the race's last frame";
    // Named taps need the game's screens; a race alone has none to find.
    bool namedTaps = false;
};

inline constexpr uintmax_t kMaxInputBytes = 64u << 20;

InputFileLoad ParseInputScript(const std::string& text, const std::string& name,
                               const InputRules& rules = {});
// A folder, a file over kMaxInputBytes or one that cannot be read is refused with one line.
InputFileLoad LoadInputScript(const std::string& path, const InputRules& rules = {});

}  // namespace tools::player
