#pragma once
// SDL2 output, 48 kHz stereo float, fed from the main thread with SDL_QueueAudio: no audio
// callback, so no other thread ever touches the mixer. Windowed mode only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default output device; nullptr (and one log line) when there is none.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "sdl"; }
    void render(Mixer& mixer, int64_t frames) override;

    // Public only for make_unique; use open().
    explicit SdlAudioBackend(uint32_t device) : device_(device) {}

private:
    uint32_t device_;
    std::vector<float> buffer_;
};

}  // namespace engine
