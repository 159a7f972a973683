#pragma once
// The input script file of racesim: one event per line, "FRAME KIND ARGS", blank lines and lines
// starting with '#' ignored:
//   120 joystick 0 1      the joystick direction from frame 120 on (x sideways, y forward)
//   130 press 220 400     the primary pointer down at screen pixel (220, 400)
//   131 move 240 420
//   140 release 240 420
//   200 key 112           a key (SDL keycode) down in frame 200 and up in 201
// Coordinates must be finite and frames at most lastFrame (the race's frame cap); a file is at
// most kMaxBytes.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/input/InputScript.h"

namespace tools::racesim {

struct InputFileLoad {
    std::optional<engine::InputScript> script;
    std::string error;  // "FILE:LINE: why" when it failed
};

inline constexpr uintmax_t kMaxInputBytes = 64u << 20;

InputFileLoad ParseInputScript(const std::string& text, const std::string& name,
                               int64_t lastFrame = std::numeric_limits<int64_t>::max());
// A folder, a file over kMaxInputBytes or one that cannot be read is refused with one line.
InputFileLoad LoadInputScript(const std::string& path,
                              int64_t lastFrame = std::numeric_limits<int64_t>::max());

}  // namespace tools::racesim
