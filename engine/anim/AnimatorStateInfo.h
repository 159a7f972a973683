#pragma once
#include <cstdint>
#include <string>

namespace engine {

// The current state of one animator layer. `hash` is FNV-1a-32 of the state name and
// `fullPathHash` that of "Layer.State". Normalised time is not wrapped (1.5 = halfway through the
// second pass of a looping state); a non-looping state holds at 1.
struct AnimatorStateInfo {
    std::string name;
    uint32_t hash = 0;
    uint32_t fullPathHash = 0;
    double normalizedTime = 0;
    double length = 0;
    bool loop = false;
};

}  // namespace engine
