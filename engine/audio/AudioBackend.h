#pragma once
// Where the mix goes. The engine renders exactly one frame's worth of audio per frame (the
// unscaled dt at 48 kHz), so voices advance identically whatever the back end.
#include <cstdint>

namespace engine {

class Mixer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual void render(Mixer& mixer, int64_t frames) = 0;
};

}  // namespace engine
