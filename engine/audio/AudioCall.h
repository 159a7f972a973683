#pragma once
// One recorded audio request, for tests: what was asked, of which source, on which frame.
#include <cstdint>
#include <string>

namespace engine {

struct AudioCall {
    int64_t frame = 0;
    std::string op;       // "play", "playOneShot", "stop", "pause", "unpause", "setClip", "volume", "loop"
    uint64_t source = 0;  // the AudioSource's id (creation order)
    std::string clip;     // clip name, empty when none
    float value = 0;      // volume, one-shot scale or loop flag
};

}  // namespace engine
