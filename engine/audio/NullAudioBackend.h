#pragma once
// Headless (or no device): voices advance on the virtual clock and nothing is heard.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    void render(Mixer& mixer, int64_t frames) override { mixer.advance(frames, nullptr); }
};

}  // namespace engine
